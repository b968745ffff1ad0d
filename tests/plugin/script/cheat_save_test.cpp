// Writing cheats back: the file on the stick keeps every byte it holds,
// whatever runs did to the text in memory; only appended text is written.
#include <cstring>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "core/menu.h"
#include "script/user_cheats.h"
#include "script_fixture.h"

namespace {

// Loads a file, lets runs and appends change CheatText, then compares the stick byte for byte with
// the old file plus what was added. Runs strip comments from the text in memory, so memory can't
// simply be written over the file. AppendUserCheat reads the file again, adds a header and a body,
// and writes them; SaveUserCheats writes what has been added since the last write. An append to
// text that isn't held whole, or that leaves too little room, is refused before the file is
// touched.
constexpr char kFile[] = "cheats/jxq/cheats.txt";
// Has comments before the first header, in the body and in the #off part, so a file rewritten from
// cleaned memory would differ from it.
const std::string kCommented =
    "// my cheats\r\n#cheat Counter\r\nstatic n; /* frames */ n++; // count\r\n#off\r\nn = 0; // reset\r\n";

class CheatSaveTest : public ScriptTest {
 protected:
  std::string FileText() { return ReadStickFile(kFile); }
  // Appends at the terminator, as construction mode writes its lines.
  static void AppendInMemory(const std::string& text) {
    // Needs a loaded block with room to spare, as nothing is checked here. The table doesn't list
    // a cheat added this way until LoadUserCheats(false) cuts the text again.
    strcpy(CheatText + CheatTextLength(), text.c_str());
  }
};

TEST_F(CheatSaveTest, AppendingKeepsTheCommentsThatARunRemovedInMemory) {
  ASSERT_TRUE(LoadCheatFile(kCommented));
  ASSERT_TRUE(RunCheat(0));
  ASSERT_EQ(strstr(CheatText, "/* frames */"), nullptr);  // the run cleaned the body in memory
  ASSERT_TRUE(AppendUserCheat("setint(0x09000000, 5);", "setint(0x09000000, 5);\r\n"));
  EXPECT_EQ(FileText(), kCommented + "\r\n#cheat setint(0x09000000, 5);\r\nsetint(0x09000000, 5);\r\n");
  ASSERT_EQ(UserCheatTable.count, 2);
  EXPECT_EQ(std::string(CheatText + UserCheatTable.cheats[1].nameStart, 22), "setint(0x09000000, 5);");
  EXPECT_EQ(std::string(CheatText), FileText());  // the append reloaded the file first
}

TEST_F(CheatSaveTest, AFileWhoseCommentsAreAllInsideBodiesLosesNoByte) {
  const std::string file =
      "#cheat Comment hash\r\n/*#*/setint(0x09F0001C, getint(0x09F0001C) + 1);\r\n#off\r\n"
      "setint(0x09F00020, 1);\r\n#cheat Line comment hash\r\nx = 1; // #\r\n#off\r\n/* reset */ x = 0;\r\n";
  ASSERT_TRUE(LoadCheatFile(file));
  // The second run works on text the first has already cleaned, and the #off part runs too, so
  // both parts of each cheat have been through a run before the save.
  for (int n = 0; n < 2; ++n) {
    ASSERT_TRUE(RunCheat(n));
    ASSERT_TRUE(RunCheat(n));
    ASSERT_TRUE(RunSwitchOffPart(n));
  }
  ASSERT_EQ(strstr(CheatText, "/*#*/"), nullptr);  // the runs cleaned the text in memory
  EXPECT_TRUE(SaveUserCheats());
  EXPECT_EQ(FileText(), file);
  ASSERT_TRUE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_EQ(FileText(), file + "\r\n#cheat more\r\ny = 1;\r\n");
}

TEST_F(CheatSaveTest, SavingAfterRunsWritesOnlyTheAppendedText) {
  ASSERT_TRUE(LoadCheatFile(kCommented));
  ASSERT_TRUE(RunCheat(0));
  EXPECT_TRUE(SaveUserCheats());
  EXPECT_EQ(FileText(), kCommented);
  AppendInMemory("\r\n#cheat New Construction\r\nmoveto(1.00,2.00,3.00);  object(0x1CA4,0,0,0);\r\n");
  // Cuts the text in memory; a reload from the stick would lose the new cheat, which isn't saved
  // yet.
  ASSERT_TRUE(LoadUserCheats(false));
  ASSERT_TRUE(RunCheat(0));
  EXPECT_TRUE(SaveUserCheats());
  // Lengthens the new cheat's body after a save. The next save must start where the last one
  // ended, or the moveto line would be in the file twice.
  AppendInMemory("move(1.00,0.00,0.00);  object(0x1CA5,0,0,0);\r\n");
  EXPECT_TRUE(SaveUserCheats());
  EXPECT_EQ(FileText(), kCommented +
                            "\r\n#cheat New Construction\r\nmoveto(1.00,2.00,3.00);  object(0x1CA4,0,0,0);\r\n"
                            "move(1.00,0.00,0.00);  object(0x1CA5,0,0,0);\r\n");
}

TEST_F(CheatSaveTest, AppendingToAMissingFileCreatesIt) {
  EXPECT_FALSE(LoadUserCheats(true));
  ASSERT_TRUE(AppendUserCheat("first", "x = 1;\r\n"));
  // The line end before the header is written even with nothing ahead of it.
  EXPECT_EQ(FileText(), "\r\n#cheat first\r\nx = 1;\r\n");
  EXPECT_EQ(UserCheatTable.count, 1);
}

TEST_F(CheatSaveTest, ACutOrZeroHoldingTextIsNeverAppendedToOrSaved) {
  // 12 + 299988 characters make 300000, more than the 204995 that are kept, so memory has only the
  // start of the file.
  std::string big = "#cheat big\r\n" + std::string(299988, 'x');
  WriteStickFile(kFile, big);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_STREQ(MessageLine, "Out of memory for user cheats");
  EXPECT_FALSE(SaveUserCheats());
  EXPECT_EQ(FileText(), big);

  // The length is given because the literal holds a zero: without it the string would end after 18
  // of its 34 characters.
  const std::string withZero = std::string("#cheat a\r\nx = 1;\r\n\0#cheat hidden\r\n", 34);
  WriteStickFile(kFile, withZero);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_EQ(FileText(), withZero);
}

TEST_F(CheatSaveTest, AFullTableOrAFullBlockRefusesTheAppend) {
  std::string full;
  for (int i = 0; i < 297; ++i) full += "#cheat c\r\n";
  WriteStickFile(kFile, full);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_EQ(FileText(), full);

  // Room for the text but not for the cheat and the terminator.
  std::string nearlyFull = "#cheat a\r\n" + std::string(204980, ' ');
  // 10 + 204980 is 204990, which leaves 5 of the 204995 characters, while the new header and body
  // need 23.
  WriteStickFile(kFile, nearlyFull);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_EQ(FileText(), nearlyFull);
  EXPECT_EQ(CheatTextLength(), nearlyFull.size());
}

TEST_F(CheatSaveTest, AShortWriteLeavesTheFileAsItWasAndTheNextSaveCompletesIt) {
  WriteStickFile(kFile, kCommented);
  sim::InjectFault(sim::Injected::ShortWrite, 1, 5);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_EQ(FileText(), kCommented);
  EXPECT_TRUE(CheatTextHasUnsavedText());
  ASSERT_EQ(UserCheatTable.count, 2);  // the cheat is listed from memory
  EXPECT_TRUE(SaveUserCheats());
  EXPECT_FALSE(CheatTextHasUnsavedText());
  EXPECT_EQ(FileText(), kCommented + "\r\n#cheat more\r\ny = 1;\r\n");
}

// Every byte at which a full stick can cut an append: the file stays byte
// for byte as it was, also when runs took its comments out of the text in
// memory and when the file was not there before. Room for the whole append
// then saves it.
struct CutSweep {
  const char* name;
  bool fileThere;
  bool runFirst;  // the file's cheat runs before the save, cleaning the text in memory
};
void PrintTo(const CutSweep& c, std::ostream* os) { *os << c.name; }

class CutAppend : public CheatSaveTest, public testing::WithParamInterface<CutSweep> {};

TEST_P(CutAppend, EveryCutLeavesTheFileByteIdentical) {
  const std::string appended = "\r\n#cheat New Construction\r\nmoveto(1.00,2.00,3.00);  object(0x1CA4,0,0,0);\r\n";
  if (GetParam().fileThere) WriteStickFile(kFile, kCommented);
  const std::string before = GetParam().fileThere ? kCommented : "";
  ASSERT_EQ(LoadUserCheats(true), GetParam().fileThere);
  if (GetParam().runFirst) {
    ASSERT_TRUE(RunCheat(0));
  }
  AppendInMemory(appended);
  for (uint32_t cut = 0; cut < appended.size(); ++cut) {
    sim::SetStickRoom(cut);
    ASSERT_FALSE(SaveUserCheats()) << cut;
    ASSERT_EQ(std::filesystem::exists(stick / kFile), GetParam().fileThere) << cut;
    if (GetParam().fileThere) {
      ASSERT_EQ(FileText(), before) << "cut after " << cut << " bytes";
    }
    ASSERT_EQ(sim::StickRoom(), cut) << "the undone append gave its room back";
  }
  sim::SetStickRoom(appended.size());
  EXPECT_TRUE(SaveUserCheats());
  EXPECT_EQ(FileText(), before + appended);
  EXPECT_EQ(sim::StickRoom(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, CutAppend,
                         testing::Values(CutSweep{"Untouched", true, false}, CutSweep{"CleanedByARun", true, true},
                                         CutSweep{"Missing", false, false}),
                         [](const auto& info) { return info.param.name; });

// A write-protected stick takes nothing: no file is made, none is changed.
TEST_F(CheatSaveTest, AWriteProtectedStickKeepsTheFileAndTheTextInMemory) {
  WriteStickFile(kFile, kCommented);
  sim::SetStickWriteProtected(true);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_EQ(FileText(), kCommented);
  EXPECT_TRUE(CheatTextHasUnsavedText());
  std::filesystem::remove(stick / kFile);
  EXPECT_FALSE(AppendUserCheat("more", "y = 1;\r\n"));
  EXPECT_FALSE(std::filesystem::exists(stick / kFile));
  sim::SetStickWriteProtected(false);
  EXPECT_TRUE(SaveUserCheats());
  EXPECT_EQ(FileText(), "\r\n#cheat more\r\ny = 1;\r\n");
}

// The file changed behind the text (it is longer than when it was loaded):
// the save writes nothing rather than guess where the text belongs.
TEST_F(CheatSaveTest, AFileThatChangedSinceTheLoadIsNotWritten) {
  ASSERT_TRUE(LoadCheatFile(kCommented));
  AppendInMemory("\r\n#cheat x\r\n");
  WriteStickFile(kFile, kCommented + "edited");
  EXPECT_FALSE(SaveUserCheats());
  EXPECT_EQ(FileText(), kCommented + "edited");
}

// A file that another one of another length replaced since the load is not
// read into the text: the cheats in memory and the unsaved one stay as
// they were, bytes and bounds alike.
TEST_F(CheatSaveTest, AFileReplacedSinceTheLoadLeavesTheTextInMemoryAsItWas) {
  ASSERT_TRUE(LoadCheatFile(kCommented));
  AppendInMemory("\r\n#cheat x\r\n");
  const std::string inMemory = CheatText;
  WriteStickFile(kFile, "#cheat Other\r\ny = 2;\r\n");
  EXPECT_FALSE(SaveUserCheats());
  EXPECT_EQ(std::string(CheatText), inMemory);
  EXPECT_TRUE(CheatTextHasUnsavedText());
  EXPECT_TRUE(RunCheat(0));
}

TEST_F(CheatSaveTest, AFileThatCannotBeOpenedForSavingIsLeftAlone) {
  ASSERT_TRUE(LoadCheatFile(kCommented));
  AppendInMemory("\r\n#cheat x\r\n");
  // Set after the load, whose own open could otherwise take the fault.
  sim::InjectFault(sim::Injected::FileOpen);
  EXPECT_FALSE(SaveUserCheats());
  EXPECT_EQ(FileText(), kCommented);
}

TEST_F(CheatSaveTest, WithoutABlockNothingIsSaved) {
  EXPECT_FALSE(SaveUserCheats());
  // A file that wasn't there must not be created empty by the refused save.
  EXPECT_FALSE(std::filesystem::exists(stick / kFile));
}

}  // namespace
