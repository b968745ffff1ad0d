// jxqcapture cheat: the cheat maker's text for an address and a value, and
// appending it to a cheat file without ever damaging what the file held.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "capture_test_support.h"

namespace {

using jxqcapture_test::Jxqcapture;

// Checks the text that the cheat command prints and what it does to a file given with --append.
// The first table maps command words to one statement S, and its test builds the whole expected
// output from S. The Appending fixture then adds one fixed cheat to a file, so a test can compare
// the file read back with the old bytes plus kMoneyCheat, or with the old bytes alone where the
// command must refuse. The limits on file size and number of cheats are tested on both sides.
struct StatementCase {
  const char* name;
  std::vector<std::string> words;  // after "cheat"
  const char* statement;           // S without its line end
};

void PrintTo(const StatementCase& statement, std::ostream* os) { *os << statement.name; }

class Statements : public testing::TestWithParam<StatementCase> {};

TEST_P(Statements, PrintTheTextTheCheatMakerAppends) {
  std::vector<std::string> words = GetParam().words;
  words.insert(words.begin(), "cheat");
  const jxqcapture_test::Outcome outcome = Jxqcapture(words);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const std::string s = GetParam().statement;
  // S appears twice, first as the cheat's name and then as its code. The line end in front closes
  // a last line that the file may have left open.
  EXPECT_EQ(outcome.out, "\r\n#cheat " + s + "\r\n" + s + "\r\n");
}

// The player's span is 0x1800 bytes: from 08BB3000 it ends with 08BB47FF, offset 17FF, and
// 08BB4800 is written as an absolute address again. 08BB3100 lies in both spans, and the player
// wins over the car. Addresses are rounded down to the type's width, so 08BB1003 becomes 08BB1000
// for int and 08BB1002 for short. A uint of 4294967295 has all 32 bits set and is printed as -1,
// while a ushort of 65535 stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Maker, Statements,
    testing::Values(
        StatementCase{"AbsoluteChar", {"09000000", "-1"}, "setchar(0x09000000, -1);"},
        StatementCase{"IntInsidePlayer", {"08BB34E4", "100", "--type", "int", "--player", "08BB3000"}, "setint(pplayer + 0x000004E4, 100);"},
        StatementCase{"LastByteOfThePlayersSpan", {"08BB47FF", "7", "--player", "08BB3000"}, "setchar(pplayer + 0x000017FF, 7);"},
        StatementCase{"JustPastThePlayersSpan", {"08BB4800", "7", "--player", "08BB3000"}, "setchar(0x08BB4800, 7);"},
        StatementCase{"InsidePlayerAndCarTakesThePlayer", {"08BB3100", "1", "--player", "08BB3000", "--car", "08BB3080"}, "setchar(pplayer + 0x00000100, 1);"},
        StatementCase{"InsideCar", {"0900027C", "1000", "--type", "float", "--player", "08BB3000", "--car", "09000000"}, "setfloat(pcar + 0x0000027C, 1000);"},
        StatementCase{"BelowTheCar", {"08FFFFFE", "3", "--type", "short", "--car", "09000000"}, "setshort(0x08FFFFFE, 3);"},
        StatementCase{"IntAlignedDown", {"08BB1003", "5", "--type", "int"}, "setint(0x08BB1000, 5);"},
        StatementCase{"ShortAlignedDown", {"0x08BB1003", "5", "--type", "short"}, "setshort(0x08BB1002, 5);"},
        StatementCase{"UnsignedTypesUseTheirWidthsSetter", {"08BB1000", "-2147483648", "--type", "uint"}, "setint(0x08BB1000, -2147483648);"},
        StatementCase{"UintAboveTheSignedRangeKeepsItsBits", {"08BB1000", "4294967295", "--type", "uint"}, "setint(0x08BB1000, -1);"},
        StatementCase{"UshortAlignedAsShort", {"08BB1001", "65535", "--type", "ushort"}, "setshort(0x08BB1000, 65535);"},
        StatementCase{"LastUserAddress", {"09FFFFFF", "1"}, "setchar(0x09FFFFFF, 1);"}),
    jxqcapture_test::CaseName<StatementCase>);

TEST(CheatStatement, SaysWhenItAlignsTheAddress) {
  const jxqcapture_test::Outcome outcome = Jxqcapture({"cheat", "08BB1003", "5", "--type", "float"});
  // The note goes to stderr, so stdout holds nothing but the cheat text.
  EXPECT_EQ(outcome.err, "jxqcapture: 08BB1003 aligned down to 08BB1000 for float, as the cheat maker does\n");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  bytes << in.rdbuf();
  return bytes.str();
}

class Appending : public testing::Test {
 protected:
  std::string Cheats(const std::string& content) {
    const std::string path = folder.File("cheats.txt");
    // The temporary stream is destroyed at the end of this statement, so the bytes are written and
    // the file closed before jxqcapture opens it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  jxqcapture_test::Outcome Append(const std::string& path) {
    return Jxqcapture({"cheat", "08BB3B60", "250", "--type", "int", "--append", path});
  }
  jxqcapture_test::ScratchFolder folder;
};

// Must match the address, value and type in Append; change them together.
constexpr char kMoneyCheat[] = "\r\n#cheat setint(0x08BB3B60, 250);\r\nsetint(0x08BB3B60, 250);\r\n";

TEST_F(Appending, AddsTheCheatBehindTheBytesTheFileHeld) {
  // No line end at the end, a comment and a lone '\n': all kept as they are.
  const std::string before = "#cheat Hand made\n/* keep */ x = 1;";
  const std::string path = Cheats(before);
  const jxqcapture_test::Outcome outcome = Append(path);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(ReadFile(path), before + kMoneyCheat);
  EXPECT_EQ(outcome.out, kMoneyCheat);
}

TEST_F(Appending, MakesAMissingFile) {
  const std::string path = folder.File("new.txt");
  ASSERT_EQ(Append(path).exitCode, 0);
  EXPECT_EQ(ReadFile(path), kMoneyCheat);
}

struct RefusedCase {
  const char* name;
  // A std::string, not a char pointer, so that the content can hold a zero byte.
  std::string content;
  const char* message;
};

void PrintTo(const RefusedCase& refused, std::ostream* os) { *os << refused.name; }

std::string Headers(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "#cheat c" + std::to_string(i) + "\r\n";
  return text;
}

class Refusals : public Appending, public testing::WithParamInterface<RefusedCase> {};

TEST_P(Refusals, LeaveTheFileAsItWas) {
  const std::string path = Cheats(GetParam().content);
  const jxqcapture_test::Outcome outcome = Append(path);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(ReadFile(path), GetParam().content);
}

// 204800 is one byte over the limit. The zero byte needs the explicit length 12, or the string
// would end there; eight characters and the line end come before it, hence offset 10. 297 short
// headers stay far below the size limit, so only their number can be the reason.
INSTANTIATE_TEST_SUITE_P(
    Appending, Refusals,
    testing::Values(
        RefusedCase{"LongerThanTheCheatMakerTakes", std::string(204800, 'x'), "holds 204800 bytes; the cheat maker appends only to files of at most 204799"},
        RefusedCase{"ZeroByteInside", std::string("#cheat a\r\n\0x", 12), "zero byte at offset 10"},
        RefusedCase{"AsManyCheatsAsThePluginLists", Headers(297), "already holds 297 cheats"}),
    jxqcapture_test::CaseName<RefusedCase>);

// A file far beyond what the cheat maker takes is refused from its size,
// never read: this one is 64 GiB, sparse.
TEST_F(Appending, AHugeFileIsRefusedFromItsSize) {
  const std::string path = folder.File("huge.txt");
  // Widened before the shift, because 64 << 30 does not fit an int. The result is 68719476736.
  constexpr off_t kHuge = off_t{64} << 30;
  const int file = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(file, 0);
  const bool sparse = ftruncate(file, kHuge) == 0;
  close(file);
  if (!sparse) GTEST_SKIP() << "the file system takes no sparse file of 64 GiB";
  const jxqcapture_test::Outcome outcome = Append(path);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("holds 68719476736 bytes; the cheat maker appends only to files of at most 204799"),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(outcome.out, "");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, kHuge);
}

TEST_F(Appending, TakesTheLongestFileTheCheatMakerTakes) {
  // The limit applies to the file before appending: the result is longer than 204799 bytes and
  // still accepted.
  const std::string before(204799, ' ');
  const std::string path = Cheats(before);
  ASSERT_EQ(Append(path).exitCode, 0);
  EXPECT_EQ(ReadFile(path), before + kMoneyCheat);
}

TEST_F(Appending, TakesOneCheatBelowThePluginsLimit) {
  // 296 and the new one make 297, the number at which the next append is refused.
  const std::string path = Cheats(Headers(296));
  ASSERT_EQ(Append(path).exitCode, 0);
  EXPECT_EQ(ReadFile(path), Headers(296) + kMoneyCheat);
}

// A write that stops part-way (here: the process's file size limit, as a
// full disk would) takes back what it wrote.
TEST_F(Appending, AWriteCutShortLeavesTheFileAsItWas) {
  // Long enough that the limit leaves room for the messages the child keeps.
  const std::string before = "#cheat Hand made\r\n" + std::string(4000, ' ') + "x = 1;\r\n";
  const std::string path = Cheats(before);
  // The limit and the ignored signal hold for a whole process, so a child takes them and the test
  // program keeps its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process; ignored, the write fails with an error that the
    // command can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only 10 bytes of the cheat fit, so the write starts and then stops inside it.
    const rlimit limit{before.size() + 10, before.size() + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    const jxqcapture_test::Outcome outcome = Append(path);
    const bool said = outcome.err.find("the file is as it was") != std::string::npos;
    // The verdict travels in the exit code, as failures recorded in the child would not reach the
    // parent. _exit skips destructors, so the child does not remove the folder the parent still
    // reads.
    _exit(outcome.exitCode == 2 && said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(path), before);
}

TEST_F(Appending, AFileThatCannotBeOpenedIsReported) {
  const jxqcapture_test::Outcome outcome = Append(folder.File("no-such-folder/cheats.txt"));
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("cannot open"), std::string::npos) << outcome.err;
}

}  // namespace
