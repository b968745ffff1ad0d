// Choosing the current cheat file from the cheat directory on the simulated
// memory stick, reading it and cutting it into cheats.
#include <cstring>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "core/menu.h"
#include "script/cheat_file.h"
#include "script/user_cheats.h"
#include "script_fixture.h"

namespace {

// Puts files of known content on the stick, runs the selection and loading calls on them, and
// checks the globals they leave behind. SelectCheatFile(n) turns a position in the directory into
// CheatFilePath and CheatFileLabel. A load then fills CheatText and cuts it into UserCheatTable,
// whose entries are offsets into CheatText rather than strings. Cuts and failed allocations show
// up in MessageLine, so several tests also check that it stays empty.
constexpr char kDefaultPath[] = "ms0:/cheats/jxq/cheats.txt";
constexpr char kEmptyLabel[] = "<ms0:/cheats/jxq/ directory is empty>";

class CheatFileTest : public ScriptTest {
 protected:
  // The name of cheat n as the row shows it: up to its line end.
  std::string Name(int n) {
    // The offset is only good while CheatText still holds the text it was cut from, and for n
    // below the count. strcspn also stops at the terminator, which a name on an unended last line
    // needs.
    const char* name = CheatText + UserCheatTable.cheats[n].nameStart;
    return std::string(name, strcspn(name, "\r\n"));
  }
  std::string Body(int n) {
    // Stops at the next '#', whatever that starts, so the #off part is left out and a body with a
    // '#' of its own would come back short.
    const char* body = CheatText + UserCheatTable.cheats[n].bodyStart;
    return std::string(body, strcspn(body, "#"));
  }
  static std::string Headers(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "#cheat c" + std::to_string(i) + "\r\nx = " + std::to_string(i) + ";\r\n";
    return text;
  }
};

TEST_F(CheatFileTest, AnEmptyOrMissingDirectoryKeepsTheDefaults) {
  EXPECT_FALSE(SelectCheatFile(0));
  EXPECT_STREQ(CheatFilePath, kDefaultPath);
  EXPECT_STREQ(CheatFileLabel, kEmptyLabel);
  // Now the directory itself is gone; the answer has to match the one for an empty directory.
  std::filesystem::remove_all(stick / "cheats");
  EXPECT_FALSE(SelectCheatFile(0));
  EXPECT_STREQ(CheatFilePath, kDefaultPath);
}

TEST_F(CheatFileTest, FilesAreCountedInListingOrderAndSubdirectoriesAreSkipped) {
  // Both directory names sort before the files, so counting either would move cheats.txt away from
  // index 0.
  std::filesystem::create_directories(stick / "cheats/jxq/aaa");
  WriteStickFile("cheats/jxq/aab/inner.txt", "#cheat hidden\r\n");
  WriteStickFile("cheats/jxq/Cheats.TXT", "");
  WriteStickFile("cheats/jxq/more.ini", "");
  ASSERT_TRUE(SelectCheatFile(0));
  EXPECT_STREQ(CheatFilePath, "ms0:/cheats/jxq/cheats.txt");
  EXPECT_STREQ(CheatFileLabel, "/cheats/jxq/cheats.txt");
  ASSERT_TRUE(SelectCheatFile(1));
  EXPECT_STREQ(CheatFilePath, "ms0:/cheats/jxq/more.ini");
  // Two files give indexes 0 and 1. An index past the end goes back to the default path and label
  // instead of keeping more.ini.
  EXPECT_FALSE(SelectCheatFile(2));
  EXPECT_STREQ(CheatFilePath, kDefaultPath);
  EXPECT_STREQ(CheatFileLabel, kEmptyLabel);
}

TEST_F(CheatFileTest, ALongNameIsCutTo45CharactersAndLowerCased) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567.txt";
  WriteStickFile("cheats/jxq/" + name, "#cheat long\r\n");
  ASSERT_TRUE(SelectCheatFile(0));
  // 26 letters plus a to s, 19 more, make 45; the digits and the extension are lost. The cut
  // counts the name alone, not the directory before it.
  EXPECT_STREQ(CheatFilePath, "ms0:/cheats/jxq/abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs");
  EXPECT_STREQ(CheatFileLabel, "/cheats/jxq/abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs");
}

TEST_F(CheatFileTest, AnEmptyFileOrOneWithoutHeadersHasNoCheatsAndNoMessage) {
  // Near misses: a letter straight after the word, or a space between '#' and cheat, makes no
  // header. The load still succeeds, as having no cheats is no failure.
  for (const char* text : {"", "x = 1;\r\n#cheats x\r\n#offx\r\n# cheat y\r\n"}) {
    ASSERT_TRUE(LoadCheatFile(text));
    EXPECT_EQ(UserCheatTable.count, 0) << text;
    EXPECT_STREQ(MessageLine, "");
  }
}

TEST_F(CheatFileTest, HeadersNamesAndBodies) {
  // White space after the header word is skipped across line ends, so a bare #cheat takes its name
  // from the next line.
  ASSERT_TRUE(LoadCheatFile(
      "ignored before the first header\r\n"
      "#cheat Infinite ammo\r\nsetint(1);\r\n#off\r\nx = 0;\r\n"
      "\r\n  \t#cheat1 x\r\n"
      "#cheat\r\nNext line name\r\nbody;\r\n"
      "/* a comment\r\n#cheat in comment\r\n*/\n"
      "#cheat last"));
  ASSERT_EQ(UserCheatTable.count, 5);
  EXPECT_EQ(Name(0), "Infinite ammo");
  EXPECT_EQ(CheatText[UserCheatTable.cheats[0].nameStart + 13], '\r');  // the name keeps its carriage return
  // The body starts on the line feed that ends the header line, hence the leading \n.
  EXPECT_EQ(Body(0), "\nsetint(1);\r\n");
  EXPECT_EQ(Name(1), "1 x");  // indented, and a digit may follow "#cheat"
  EXPECT_EQ(Name(2), "Next line name");
  EXPECT_EQ(Body(2), "\nbody;\r\n/* a comment\r\n");
  EXPECT_EQ(Name(3), "in comment");  // the header search pays no attention to comments
  EXPECT_EQ(Name(4), "last");
  EXPECT_EQ(UserCheatTable.cheats[4].bodyStart, CheatTextLength());  // no line end: an empty body
  EXPECT_STREQ(MessageLine, "");
}

TEST_F(CheatFileTest, AtMost297CheatsAreListedWithTheMessage) {
  for (int headers : {296, 297, 298}) {
    // Cleared on each pass, or the message of the 297 pass would still be there to satisfy the 298
    // one.
    MessageLine[0] = 0;
    ASSERT_TRUE(LoadCheatFile(Headers(headers)));
    // The message comes as soon as the table is full: 297 headers all fit and still give it, while
    // of 298 the last, c297, is dropped.
    EXPECT_EQ(UserCheatTable.count, headers < 297 ? headers : 297);
    EXPECT_STREQ(MessageLine, headers < 297 ? "" : "Out of memory for user cheats") << headers;
  }
  EXPECT_EQ(Name(296), "c296");
}

TEST_F(CheatFileTest, AFileOf300000BytesIsCutTo204995) {
  std::string text = "#cheat big\r\n";
  while (text.size() < 300000) text += "x = 1; // padding to make the file long\r\n";
  // The loop adds whole lines and can overshoot; this trims the text to exactly 300000.
  text.resize(300000);
  ASSERT_TRUE(LoadCheatFile(text));
  EXPECT_EQ(CheatTextLength(), 204995u);
  EXPECT_EQ(std::string(CheatText, 204995), text.substr(0, 204995));
  for (uint32_t i = 204995; i < kCheatTextBlockSize; ++i) ASSERT_EQ(CheatText[i], 0) << i;
  EXPECT_STREQ(MessageLine, "Out of memory for user cheats");
  EXPECT_EQ(UserCheatTable.count, 1);
}

TEST_F(CheatFileTest, AMissingFileGivesNoTextNoCheatsAndNoMessage) {
  ASSERT_TRUE(LoadCheatFile("#cheat a\r\n"));
  std::filesystem::remove(stick / "cheats/jxq/cheats.txt");
  // true reads the stick again. The text and the cheat of the earlier load must not outlive the
  // failed read.
  EXPECT_FALSE(LoadUserCheats(true));
  EXPECT_EQ(UserCheatTable.count, 0);
  EXPECT_EQ(CheatTextLength(), 0u);
  EXPECT_STREQ(MessageLine, "");
}

TEST_F(CheatFileTest, TheBlockIsObtainedOnceZeroedOnEveryReloadAndFreedAtUnload) {
  ASSERT_TRUE(LoadCheatFile("#cheat long one\r\nx = 123456789;\r\n"));
  const char* first = CheatText;
  ASSERT_TRUE(LoadCheatFile("#cheat b\r\n"));
  EXPECT_EQ(CheatText, first);
  EXPECT_EQ(sim::PartitionBlocksInUse(), 1);
  // The new text has 10 bytes and the old one had 33, so comparing 40 covers all that the first
  // load wrote; a leftover byte would show among the 30 zeros.
  EXPECT_EQ(std::string(CheatText, 40), std::string("#cheat b\r\n") + std::string(30, '\0'));
  FreeUserCheats();
  EXPECT_EQ(sim::PartitionBlocksInUse(), 0);
  EXPECT_EQ(CheatText, nullptr);
  // With the block gone there is no text to cut again, and without a reload none is fetched.
  EXPECT_FALSE(LoadUserCheats(false));
}

TEST_F(CheatFileTest, AFailedAllocationIsReportedAndALaterLoadRetries) {
  WriteStickFile("cheats/jxq/cheats.txt", "#cheat a\r\n");
  sim::InjectFault(sim::Injected::PartitionAlloc);
  EXPECT_FALSE(LoadUserCheats(true));
  EXPECT_STREQ(MessageLine, "LoadUserCheats malloc error!  00000000");
  EXPECT_EQ(CheatText, nullptr);
  EXPECT_EQ(UserCheatTable.count, 0);
  // The fault hits a single allocation, so this call gets its block with no other reset.
  ASSERT_TRUE(LoadUserCheats(true));
  EXPECT_EQ(UserCheatTable.count, 1);
}

TEST_F(CheatFileTest, LoadingWithoutReloadReparsesTheTextInMemoryAndEveryLoadResetsTheConstructionCheat) {
  ASSERT_TRUE(LoadCheatFile("#cheat a\r\n#cheat b\r\n"));
  // Changes only the stick. The count then tells which text was cut: 2 for the one in memory, 1
  // for the one in the file.
  WriteStickFile("cheats/jxq/cheats.txt", "#cheat only\r\n");
  UserCheatTable.constructionCheat = 1;
  ASSERT_TRUE(LoadUserCheats(false));
  EXPECT_EQ(UserCheatTable.count, 2);
  EXPECT_EQ(UserCheatTable.constructionCheat, -1);
  // Set again, because the load before has already put it back to -1.
  UserCheatTable.constructionCheat = 1;
  ASSERT_TRUE(LoadUserCheats(true));
  EXPECT_EQ(UserCheatTable.count, 1);
  EXPECT_EQ(UserCheatTable.constructionCheat, -1);
}

}  // namespace
