// The cheat file construction mode appends to, in both builds: every byte the
// file held stays, comments included, whatever ran in between; the file
// gets the header and exactly the released lines; a line never released
// never reaches it; and creation refuses at the limits of the cheat text and
// the cheat table with a message, leaving the text and the file as they were.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "console/console.h"
#include "construction_console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "game/construction_mode.h"
#include "script/object_placement.h"
#include "script/user_cheat_rows.h"
#include "script/user_cheats.h"

namespace {

constexpr char kHeader[] = "\r\n#cheat New Construction\r\n";

// Comments in bodies and switch-off parts, text before the first cheat, and
// a last line that is an empty line comment: removing it leaves the run's end
// mark on the first byte appended behind the file.
const std::string kFile =
    "// cheats of mine\r\n"
    "#cheat Health\r\n"
    "setfloat(pplayer + 0x4E4, 42.0); // keep it full\r\n"
    "/* a block\r\n   comment */\r\n"
    "#off\r\n"
    "setfloat(pplayer + 0x4E4, 100.0); /* back */\r\n"
    "#cheat Frames\r\n"
    "static frames;\r\n"
    "frames++; //\n";

class ConstructionFile : public ConstructionConsole {
 protected:
  void RunOtherCheats() {
    CheatSlots[kFirstUserCheatSlot] = 1;
    CheatSlots[kFirstUserCheatSlot + 1] = 1;
    Hold(0, 3);
  }
  // The line of the object being positioned: the text from the write cursor.
  std::string PendingLine() {
    if (ConstructionWriteCursor == nullptr) return "";
    return std::string(ConstructionWriteCursor);
  }
  // CIRCLE on the settings screen; returns the line it released.
  std::string Release() {
    Hold(0);
    const std::string line = PendingLine();
    EXPECT_FALSE(line.empty());
    Circle();
    EXPECT_FALSE(Construction.placed);
    return line;
  }
  void ReloadWithFileRow() {
    if (!Menu.menuOpen) ToggleMenu();
    SetPage(kUserCheatsPage, false);
    Menu.selected = kFileRowSlot;
    Hold(0);
    Press(PSP_CTRL_CROSS);
  }
};

TEST_P(ConstructionFile, KeepsEveryByteAndGetsExactlyTheReleasedLines) {
  StartWithFile(kFile);
  RunOtherCheats();
  SwitchOn();
  Circle();  // reloads, appends the header
  ASSERT_TRUE(Construction.placed);
  EXPECT_EQ(MemoryText().substr(kFile.size(), sizeof kHeader - 1), kHeader);
  Hold(PSP_CTRL_UP, 5);
  // Off and on again before the release: the other cheats run meanwhile.
  ToggleMode();
  RunOtherCheats();
  ToggleMode();
  ToggleMenu();
  ASSERT_TRUE(Construction.placed);
  const std::string first = Release();
  EXPECT_EQ(first.substr(0, 7), "moveto(");
  EXPECT_EQ(FileText(), kFile + kHeader + first);

  Circle();
  Hold(PSP_CTRL_TRIANGLE, 12);
  Hold(PSP_CTRL_DOWN, 3);
  const std::string second = Release();
  EXPECT_EQ(second.substr(0, 5), "move(");
  EXPECT_EQ(FileText(), kFile + kHeader + first + second);

  // A reload while an object is being positioned takes its line away: the
  // id screen comes back, and the next object starts a new cheat.
  Circle();
  Hold(PSP_CTRL_UP, 2);
  ReloadWithFileRow();
  EXPECT_FALSE(Construction.placed);
  EXPECT_EQ(MemoryText(), kFile + kHeader + first + second);
  ToggleMenu();
  Circle();
  const std::string third = Release();
  EXPECT_EQ(third.substr(0, 7), "moveto(");
  EXPECT_EQ(FileText(), kFile + kHeader + first + second + kHeader + third);
  EXPECT_EQ(UserCheatTable.count, 4);
  EXPECT_EQ(UserCheatTable.constructionCheat, 3);
  // Created while page 200 was up: the page ends behind the new cheat.
  EXPECT_EQ(Menu.pageStart, kUserCheatsPage);
  EXPECT_EQ(Menu.pageEnd, kFirstUserCheatSlot + 4);
}

TEST_P(ConstructionFile, LineNeverReleasedNeverReachesTheFile) {
  StartWithFile(kFile);
  SwitchOn();
  Circle();
  Hold(PSP_CTRL_UP, 5);
  Hold(0);  // the line is written from the target as the frame began
  const std::string pending = PendingLine();
  ASSERT_FALSE(pending.empty());
  ToggleMode();  // off, with the line still pending
  RunOtherCheats();
  EXPECT_EQ(FileText(), kFile);
  // The pending line stays in memory, where the enabled construction cheat
  // keeps placing its object, until the file is loaded again.
  EXPECT_EQ(MemoryText().substr(MemoryText().size() - pending.size()), pending);
  CheatSlots[kFirstUserCheatSlot] = 0;  // so that no run cleans the reloaded text
  CheatSlots[kFirstUserCheatSlot + 1] = 0;
  ReloadWithFileRow();
  EXPECT_EQ(MemoryText(), kFile);
  EXPECT_EQ(FileText(), kFile);
}

// The new entry and the one before it, as the parser lists them once the
// text is parsed again; only the construction cheat's own end differs, since
// its text grows by a line with every object.
TEST_P(ConstructionFile, CreationListsTheCheatAsTheParserWould) {
  StartWithFile(kFile);
  SwitchOn();
  Circle();
  ASSERT_EQ(UserCheatTable.constructionCheat, 2);
  const UserCheatList created = UserCheatTable;
  ASSERT_TRUE(LoadUserCheats(false));
  ASSERT_EQ(UserCheatTable.count, created.count);
  for (int n = 0; n < created.count; ++n) {
    const UserCheat& a = created.cheats[n];
    const UserCheat& b = UserCheatTable.cheats[n];
    EXPECT_EQ(a.nameStart, b.nameStart) << n;
    EXPECT_EQ(a.bodyStart, b.bodyStart) << n;
    EXPECT_EQ(a.offMark, b.offMark) << n;
    EXPECT_EQ(a.offStart, b.offStart) << n;
    if (n < created.count - 1) {
      EXPECT_EQ(a.end, b.end) << n;
    }
  }
}

// A target point with no number form (the game gave a NaN position, say)
// would save a line that cannot run: there is no line, and CIRCLE does not
// release.
TEST_P(ConstructionFile, TargetWithoutANumberFormIsNotReleased) {
  StartWithFile(kFile);
  SwitchOn();
  Circle();
  const std::string first = Release();
  Circle();
  Construction.savedPosition.y = std::numeric_limits<float>::quiet_NaN();
  Hold(0);
  EXPECT_EQ(PendingLine(), "");
  Circle();
  EXPECT_TRUE(Construction.placed);
  EXPECT_STREQ(MessageLine, "Target point out of range: object not released");
  EXPECT_EQ(FileText(), kFile + kHeader + first);
  EXPECT_EQ(MemoryText(), kFile + kHeader + first);
}

INSTANTIATE_FOR_BOTH_BUILDS(ConstructionFile);

std::string CheatsFile(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += "#cheat C" + std::to_string(n) + "\r\n";
  return text;
}

// One cheat whose comment fills the file up to `size` bytes.
std::string FileOfSize(size_t size) {
  std::string text = "#cheat Big\r\n//";
  text.append(size - text.size() - 2, 'x');
  return text + "\r\n";
}

// The limits of the cheat text block and of the cheat table: creation needs
// room for the header, one placement line and the terminator, and a table
// entry.
class ConstructionLimit : public ConstructionConsole {
 protected:
  void ExpectRefused(const std::string& file, const char* message) {
    StartWithFile(file);
    const std::string text = MemoryText();
    const int count = UserCheatTable.count;
    SwitchOn();
    Circle();
    EXPECT_FALSE(Construction.placed);
    EXPECT_STREQ(MessageLine, message);
    EXPECT_EQ(Line(1), message);
    EXPECT_EQ(ConstructionWriteCursor, nullptr);
    EXPECT_EQ(UserCheatTable.count, count);
    EXPECT_EQ(UserCheatTable.constructionCheat, -1);
    EXPECT_FALSE(CheatSlots[kFirstUserCheatSlot + count]);
    Hold(0, 3);
    EXPECT_EQ(MemoryText(), text);
    EXPECT_EQ(FileText(), file);
    EXPECT_EQ(Line(26), " SQUARE/TRIANGLE = Select Object ID");  // still the id screen
  }
  void ExpectCreated(const std::string& file) {
    StartWithFile(file);
    const int count = UserCheatTable.count;
    SwitchOn();
    Circle();
    EXPECT_TRUE(Construction.placed);
    EXPECT_EQ(UserCheatTable.count, count + 1);
    Hold(0);
    Circle();
    EXPECT_EQ(FileText().substr(0, file.size()), file);
    EXPECT_EQ(FileText().substr(file.size(), sizeof kHeader - 1), kHeader);
  }
};

constexpr char kNoRoom[] = "No room for another object in the user cheat text";
constexpr size_t kLargestFile = 205000 - (sizeof kHeader - 1) - kPlacementLineSize;

TEST_P(ConstructionLimit, RefusesAFileTooLongForTheHeaderAndALine) { ExpectRefused(FileOfSize(kLargestFile + 1), kNoRoom); }
TEST_P(ConstructionLimit, RefusesAFileCutAtTheBlock) { ExpectRefused(FileOfSize(210000), kNoRoom); }
TEST_P(ConstructionLimit, CreatesInTheLargestFileWithRoom) { ExpectCreated(FileOfSize(kLargestFile)); }
TEST_P(ConstructionLimit, RefusesA297thCheatTable) {
  ExpectRefused(CheatsFile(297), "No room for New Construction: 297 user cheats");
}
TEST_P(ConstructionLimit, CreatesThe297thCheat) { ExpectCreated(CheatsFile(296)); }
TEST_P(ConstructionLimit, RefusesAFileWithAZeroByte) {
  ExpectRefused(std::string("#cheat A\r\nx\0y;\r\n", 15), "Cheat file holds a zero byte: cannot add to it");
}

INSTANTIATE_FOR_BOTH_BUILDS(ConstructionLimit);

}  // namespace
