// The File row: the current file's label, stepping through the cheat
// directory with RIGHT and LEFT, and reloading with CROSS.
#include "cheat_page_console.h"
#include "core/kernel.h"
#include "core/menu.h"

namespace {

// Writes cheat files, starts the plugin, opens the user cheat page and presses buttons, then reads
// the rows back as text. Row 201 is the File row and the cheats follow from 202. Several tests
// rewrite a file while the page is open: the new names appear only if the button really read the
// stick again.
class FileRowTest : public CheatPage {};

TEST_P(FileRowTest, AnEmptyDirectoryShowsItsLabelAndTheEmptyNote) {
  Start();
  GoToUserCheats();
  EXPECT_EQ(Label(201), "File: <ms0:/cheats/jxq/ directory is empty>");
  EXPECT_EQ(Line(6), "         <empty>");
  EXPECT_EQ(ScreenLine(6).colour, 0x05AFFFu);
  // One past the last row, so only the File row can be selected here.
  EXPECT_EQ(Menu.pageEnd, 202);
}

TEST_P(FileRowTest, RightOnTheLastFileKeepsItAndReloadsNothing) {
  WriteCheatFile("a.txt", "#cheat Alpha\r\n");
  WriteCheatFile("b.txt", "#cheat Beta\r\n");
  Start();
  GoToUserCheats(201);
  EXPECT_EQ(Label(201), "File: /cheats/jxq/a.txt");
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Label(201), "File: /cheats/jxq/b.txt");
  EXPECT_EQ(Label(202), "Beta");
  EXPECT_EQ(Menu.selected, 201);

  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_CROSS);
  Press(PSP_CTRL_UP);
  WriteCheatFile("b.txt", "#cheat Gamma\r\n");
  // Already on the last file. A reload would show Gamma, and a real step to another file would
  // have switched the cheat off.
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Label(201), "File: /cheats/jxq/b.txt");
  EXPECT_EQ(Label(202), "Beta");
  EXPECT_EQ(Status(202), "   ON ");
}

TEST_P(FileRowTest, LeftOnTheFirstFileSelectsItAgainClearsTheCheatsAndReloads) {
  WriteCheatFile("a.txt", "#cheat Alpha\r\n");
  Start();
  GoToUserCheats(202);
  Press(PSP_CTRL_CROSS);
  Hold(0);
  ASSERT_EQ(Status(202), "   ON ");
  WriteCheatFile("a.txt", "#cheat Alpha two\r\n");
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Label(201), "File: /cheats/jxq/a.txt");
  EXPECT_EQ(Label(202), "Alpha two");
  EXPECT_EQ(Status(202), "  OFF ");
  EXPECT_EQ(CheatSlots[202], 0);
}

TEST_P(FileRowTest, CrossReloadsTheFileAndKeepsTheCheatsOn) {
  WriteCheatFile("cheats.txt", "#cheat Alpha\r\n#cheat Beta\r\n");
  Start();
  GoToUserCheats(203);
  Press(PSP_CTRL_CROSS);
  WriteCheatFile("cheats.txt", "#cheat Alpha\r\n#cheat Beta again\r\n#cheat Third\r\n");
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Label(203), "Beta again");
  EXPECT_EQ(Label(204), "Third");
  EXPECT_EQ(Status(202), "  OFF ");
  // The state stays with the row and not with the name: row 203 was on as Beta and is still on as
  // Beta again.
  EXPECT_EQ(Status(203), "   ON ");
  EXPECT_EQ(Menu.selected, 201);
  EXPECT_EQ(Menu.pageEnd, 205);
}

INSTANTIATE_FOR_BOTH_BUILDS(FileRowTest);

}  // namespace
