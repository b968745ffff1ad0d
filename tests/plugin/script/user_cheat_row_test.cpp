// The user cheat rows: names, ON/OFF/ERROR, cheats that switch themselves
// off or close the menu, the error text, the switch-off part, and
// construction mode's filter.
#include <gtest/gtest-spi.h>

#include "cheat_page_console.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "game/construction_mode.h"
#include "hostgame/game.h"
#include "hostgame/objects.h"
#include "script/script_error.h"
#include "script/user_cheats.h"

namespace {

// Cheat n of the file, counted from 0, has its row and its switch at slot 202 + n, so 202 is the
// first cheat in every test here.
class UserCheatRowTest : public CheatPage {};

TEST_P(UserCheatRowTest, GoingToARowThePageLacksFailsTheTestInsteadOfHangingIt) {
  WriteCheatFile("cheats.txt", "#cheat Only\r\nx = 1;\r\n");
  Start();
  static decltype(this) page;  // the failure check's statement cannot capture
  // The static outlives the test object, and each run of the test has a new one. An initialiser
  // would run only once and leave the pointer on the first object, so the address is assigned on
  // every run.
  page = this;
  EXPECT_FATAL_FAILURE(page->GoToUserCheats(260), "the page has no row 260");
}

TEST_P(UserCheatRowTest, ACheatThatCallsOffShowsOnForOneFrameThenOff) {
  WriteCheatFile("cheats.txt", "#cheat Once\r\noff();\r\n");
  Start();
  GoToUserCheats(202);
  // Hold steps single frames here. Press also takes the frame after the button, and the one frame
  // that shows ON would be over before it could be read.
  Hold(PSP_CTRL_CROSS);
  EXPECT_EQ(Status(202), "  OFF ");
  Hold(0);
  EXPECT_EQ(Status(202), "   ON ");
  Hold(0);
  EXPECT_EQ(Status(202), "  OFF ");
  EXPECT_EQ(CheatSlots[202], 0);
}

TEST_P(UserCheatRowTest, ATeleportCheatMovesThePlayerOnceSwitchesOffAndClosesTheMenu) {
  WriteCheatFile("cheats.txt", "#cheat Beach\r\nteleport(-700.5, -1100.25, 12);\r\n");
  Start();
  GoToUserCheats(202);
  Press(PSP_CTRL_CROSS);
  const uint32_t player = hostgame::PlayerAddress();
  // Both coordinates are exact as binary floats, so they can be compared for equality.
  EXPECT_EQ(sim::PeekFloat(player + hostgame::kPosition), -700.5f);
  EXPECT_EQ(sim::PeekFloat(player + hostgame::kPosition + 4), -1100.25f);
  EXPECT_FALSE(Menu.menuOpen);
  EXPECT_EQ(CheatSlots[202], 0);
  Hold(0);
  EXPECT_EQ(Line(0), "") << "the menu's title is gone";

  // The player is moved off the target, because a second run at the same place would leave no
  // trace. Any rerun within the five frames would bring back -700.5.
  sim::PokeFloat(player + hostgame::kPosition, -800.0f);
  Hold(0, 5);
  EXPECT_EQ(sim::PeekFloat(player + hostgame::kPosition), -800.0f) << "the cheat ran again";
}

// Each teleport of a vehicle holds the plug-in for 120 frames or more: a run
// holds it once, and a second teleport in the same run ends it.
TEST_P(UserCheatRowTest, ARunTeleportsAVehicleOnce) {
  // The two targets lie about 100 units apart on each axis, so the tolerance of 1 below still
  // tells which teleport took effect.
  WriteCheatFile("cheats.txt", "#cheat Twice\r\nteleport(-700.5, -1100.25, 12); teleport(-800, -1200, 12);\r\n");
  Start();
  ASSERT_TRUE(hostgame::EnterNearestVehicle());
  GoToUserCheats(202);
  Press(PSP_CTRL_CROSS);
  Hold(0, 200);
  const uint32_t vehicle = hostgame::PlayerVehicleAddress();
  ASSERT_NE(vehicle, 0u);
  // Where the first teleport put it, rolled a little since.
  EXPECT_NEAR(sim::PeekFloat(vehicle + hostgame::kPosition), -700.5f, 1.0f);
  EXPECT_NEAR(sim::PeekFloat(vehicle + hostgame::kPosition + 4), -1100.25f, 1.0f);
  // rfind with position 0 matches only at the start, so this tests the beginning of the text and
  // leaves open what follows the message.
  EXPECT_EQ(std::string(ScriptErrorText).rfind("too many steps, limit reached", 0), 0u) << ScriptErrorText;
  // The slot is cleared although the run ended in an error. A cheat with a plain script error
  // stays on and is retried.
  EXPECT_EQ(CheatSlots[202], 0);
}

TEST_P(UserCheatRowTest, AFailingCheatShowsErrorAndItsTextInRedWhileSelected) {
  WriteCheatFile("cheats.txt", "#cheat Broken\r\nx = 1 +;\r\n");
  Start();
  GoToUserCheats(202);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Status(202), "ERROR ");
  // The message and its separator take 18 characters and the ';' is at offset 7 of the script,
  // which gives column 25 in the marker check below.
  EXPECT_EQ(Line(24), "expected a value: x = 1 +;");
  EXPECT_EQ(ScreenLine(24).colour, 0x3010FFu);
  // The marker line overlaps the help lines, so it is looked for by its
  // pixels: the triangle stands under the ';'.
  EXPECT_TRUE(GlyphDrawnAt(8 + 25 * 8, 227, 133, 0x3010FF));

  Press(PSP_CTRL_UP);
  EXPECT_EQ(Status(202), "ERROR ") << "the cheat stays on and is retried";
  EXPECT_EQ(Line(24), "");
}

TEST_P(UserCheatRowTest, SwitchingOffRunsTheSwitchOffPartExactlyOnce) {
  // The switch-off part adds to a counter instead of setting a flag, so a second run would show as
  // 2.
  WriteCheatFile("cheats.txt",
                 "#cheat Counter\r\nsetint(0x09000000, 1);\r\n"
                 "#off\r\nsetint(0x09000004, getint(0x09000004) + 1);\r\n");
  Start();
  GoToUserCheats(202);
  Press(PSP_CTRL_CROSS);
  Hold(0, 3);
  EXPECT_EQ(sim::Peek32(At(0x09000000)), 1u);
  EXPECT_EQ(sim::Peek32(At(0x09000004)), 0u);
  Press(PSP_CTRL_CROSS);
  Hold(0, 5);
  EXPECT_EQ(sim::Peek32(At(0x09000004)), 1u);
  EXPECT_EQ(Status(202), "  OFF ");
}

TEST_P(UserCheatRowTest, AHashInACommentBeforeOffHidesTheSwitchOffPartAfterAnyNumberOfRuns) {
  WriteCheatFile("cheats.txt",
                 "#cheat Comment hash\r\n/*#*/setint(0x09F0001C, getint(0x09F0001C) + 1);\r\n"
                 "#off\r\nsetint(0x09F00020, 1);\r\n"
                 "#cheat Line comment hash\r\nsetint(0x09F00024, getint(0x09F00024) + 1); // #\r\n"
                 "#off\r\nsetint(0x09F00028, 1);\r\n"
                 "#cheat Plain\r\nsetint(0x09F0002C, getint(0x09F0002C) + 1);\r\n"
                 "#off\r\nsetint(0x09F00030, 1);\r\n");
  Start();
  GoToUserCheats(202);
  // The first two cheats have a '#' in a comment ahead of "#off", and the third is the control.
  // The bodies run several times first because a run rewrites the body in memory without its
  // comments, which must not change what counts as the switch-off part.
  for (int slot = 202; slot <= 204; ++slot) {
    Press(PSP_CTRL_CROSS);
    Hold(0, 3);
    EXPECT_EQ(Status(slot), "   ON ");
    Press(PSP_CTRL_CROSS);
    EXPECT_EQ(Status(slot), "  OFF ");
    Press(PSP_CTRL_DOWN);
  }
  // Each body ran in the frame after it was switched on, the three frames
  // after that and the frame in which it was switched off.
  for (uint32_t counter : {0x09F0001Cu, 0x09F00024u, 0x09F0002Cu}) EXPECT_EQ(sim::Peek32(At(counter)), 5u);
  EXPECT_EQ(sim::Peek32(At(0x09F00020)), 0u) << "the part behind the block comment's '#' ran";
  EXPECT_EQ(sim::Peek32(At(0x09F00028)), 0u) << "the part behind the line comment's '#' ran";
  EXPECT_EQ(sim::Peek32(At(0x09F00030)), 1u);
}

TEST_P(UserCheatRowTest, ANameLongerThan49CharactersIsCut) {
  const std::string name = "A very long cheat name that goes on and on and on past the edge";
  WriteCheatFile("cheats.txt", "#cheat " + name + "\r\n#cheat Short\r\n");
  Start();
  GoToUserCheats();
  // The name has 63 characters and is kept up to "goes on and on and on". The row after it shows
  // that the dropped rest does not spill into the next name.
  EXPECT_EQ(Label(202), name.substr(0, 49));
  EXPECT_EQ(Label(203), "Short");
}

TEST_P(UserCheatRowTest, WhileConstructionModeIsActiveOnlyItsCheatRuns) {
  WriteCheatFile("cheats.txt",
                 "#cheat First\r\nsetint(0x09000000, getint(0x09000000) + 1);\r\n"
                 "#cheat Built\r\nsetint(0x09000004, getint(0x09000004) + 1);\r\n");
  Start();
  GoToUserCheats(202);
  Press(PSP_CTRL_CROSS);
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_CROSS);
  CheatSlots[101] = 1;
  ConstructionActive = true;
  // This is an index into the file's cheats, not a slot: 1 is "Built", whose row is 203.
  UserCheatTable.constructionCheat = 1;
  // One frame passes under the filter before the counts are taken, so runs from before it do not
  // enter the comparison.
  Hold(0);
  const uint32_t first = sim::Peek32(At(0x09000000));
  const uint32_t built = sim::Peek32(At(0x09000004));
  Hold(0, 3);
  EXPECT_EQ(sim::Peek32(At(0x09000000)), first);
  EXPECT_EQ(sim::Peek32(At(0x09000004)), built + 3);
  EXPECT_EQ(Status(202), "  OFF ");
  EXPECT_EQ(Status(203), "   ON ");
  // The filter only holds the cheat back: its row reads OFF while its switch keeps the value 1.
  EXPECT_EQ(CheatSlots[202], 1);
}

// Tests written with TEST_P run only through an instantiation, so without this line none of the
// above would run.
INSTANTIATE_FOR_BOTH_BUILDS(UserCheatRowTest);

}  // namespace
