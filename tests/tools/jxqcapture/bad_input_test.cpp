// Command lines and files jxqcapture cannot use: each gets one clear
// message and exit code 2, and nothing is printed as a result.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "capture_test_support.h"

namespace {

using jxqcapture_test::Jxqcapture;

// Runs jxqcapture in-process on unusable input and checks exit code, stdout and stderr. One
// parameterized test takes its rows from four tables, one for searches, two for cheats and one for
// pointer paths, and turns the "@" words of a row into paths inside a folder made before the
// suite's first test. That static folder is shared by all tests of a suite, so a test must leave
// it as it found it. The plain tests below need more than a row can set up, such as a named pipe
// or a folder with other contents. The last of them is the counter-case, an input that is
// accepted.
class BadInput : public testing::Test {
 protected:
  // Three good captures in the folder; cases add what they need.
  static void SetUpTestSuite() {
    // googletest calls this once per suite, and each table below makes a suite of its own, so each
    // one starts with a fresh folder. The empty patch list leaves the three captures all zeros.
    folder = new jxqcapture_test::ScratchFolder();
    for (int k = 1; k <= 3; ++k) jxqcapture_test::WriteSparseCapture(folder->File(Name(k)), {});
    // 0x1C00000 is 29360128 bytes, the span from 08400000 to 09FFFFFF. This file is one byte short
    // at 29360127, the next is 256 bytes over at 29360384. Neither name has the form captureN.bin,
    // so the folder still counts as three captures.
    jxqcapture_test::WriteSparseCapture(folder->File("short.bin"), {}, 0x1C00000 - 1);
    jxqcapture_test::WriteSparseCapture(folder->File("long.bin"), {}, 0x1C00000 + 256);
  }
  // Runs after the suite's last test. The next suite assigns the pointer again before its own
  // tests read it.
  static void TearDownTestSuite() { delete folder; }
  static std::string Name(int k) { return "capture" + std::to_string(k) + ".bin"; }
  // Reads the shared pointer, so it may be called only after SetUpTestSuite, that is from a test
  // body. The tables are evaluated before any suite is set up, which is why their rows write
  // "@NAME" instead of calling this.
  static std::string In(const std::string& name) { return folder->File(name); }

  static jxqcapture_test::ScratchFolder* folder;
};
jxqcapture_test::ScratchFolder* BadInput::folder = nullptr;

struct BadCase {
  const char* name;
  std::vector<std::string> words;  // "@" stands for the folder of three captures, "@NAME" for a file in it
  // Only a part of stderr, so a row can leave out the rest. A message that begins with "usage"
  // also switches off the one-line check in the test.
  const char* message;             // what stderr says
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const BadCase& bad, std::ostream* os) { *os << bad.name; }

// BadInput already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class BadCommandLines : public BadInput, public testing::WithParamInterface<BadCase> {};

TEST_P(BadCommandLines, ExitWithTwoAndSayWhy) {
  std::vector<std::string> words;
  for (const std::string& word : GetParam().words) {
    // The bare "@" is tested first, or it would be taken for a file without a name. "@short.bin"
    // loses its first character and becomes the path of short.bin in the folder. For an empty
    // std::string word[0] is defined and gives the null character, so such a word passes through
    // unchanged.
    words.push_back(word == "@" ? folder->Path().string() : word[0] == '@' ? In(word.substr(1)) : word);
  }
  const jxqcapture_test::Outcome outcome = Jxqcapture(words);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
  // One line that says why; only a missing or unknown command gets the usage.
  if (std::string(GetParam().message).rfind("usage", 0) != 0) {
    // A single line end in the whole of stderr means a single message: a second complaint about
    // the same command line fails the row.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    // A search backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(outcome.err.rfind("jxqcapture: ", 0), 0u) << outcome.err;
  }
}

// A folder word adds its three captures each time it is given, so ElevenCaptures is 3 + 3 + 3 + 1
// + 1 = 11, one above the limit. Capture numbers fail in two ways: 4, 5 and 7 could exist but are
// not given, while 11 is beyond what any command line can have. 2147483648 is one more than the
// largest int. Row names must be unique within a table only, because the prefix, here Search,
// becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Search, BadCommandLines,
    testing::Values(
        BadCase{"FileOneByteShort", {"search", "@short.bin"}, "holds 29360127 bytes; a capture of user memory holds exactly 29360128"},
        BadCase{"FileTooLong", {"search", "@capture1.bin", "@long.bin"}, "holds 29360384 bytes"},
        BadCase{"MissingFile", {"search", "@capture1.bin", "@capture9.bin"}, "no such capture file or folder"},
        BadCase{"ElevenCaptures", {"search", "@", "@", "@", "@capture1.bin", "@capture2.bin"}, "11 captures given; the console takes at most 10"},
        BadCase{"NoCapture", {"search", "--type", "int"}, "no capture given"},
        BadCase{"UnknownType", {"search", "@", "--type", "double"}, "unknown type 'double'"},
        BadCase{"UnknownTest", {"search", "@", "--test", "1 ~ 2"}, "unknown test '~'"},
        BadCase{"UnknownWord", {"search", "@", "--test", "2 grew"}, "unknown test 'grew'"},
        BadCase{"TestNamesMissingLeftCapture", {"search", "@", "--test", "4 == 1"}, "capture 4 is not given (3 captures)"},
        BadCase{"TestNamesMissingRightCapture", {"search", "@", "--test", "1 == 5"}, "capture 5 is not given"},
        BadCase{"TestNamesMissingFromCapture", {"search", "@", "--test", "2 increased from 7"}, "capture 7 is not given"},
        BadCase{"NoCaptureEleven", {"search", "@", "--test", "11 == 1"}, "there is no capture 11"},
        BadCase{"RelationWithoutCapture", {"search", "@", "--test", "== 5"}, "a relation starts with the capture"},
        BadCase{"MissingRightSide", {"search", "@", "--test", "1 <"}, "the right side is missing"},
        BadCase{"TrailingWords", {"search", "@", "--test", "1 < 2 3"}, "unexpected '3'"},
        BadCase{"ValueOutOfSignedRange", {"search", "@", "--type", "int", "--test", "1 == 2147483648"}, "out of range for int"},
        BadCase{"NegativeForUnsigned", {"search", "@", "--type", "uchar", "--test", "1 == -1"}, "out of range for uchar"},
        BadCase{"FloatValueForInteger", {"search", "@", "--type", "int", "--test", "1 == 1.5"}, "'1.5' is no integer value"},
        BadCase{"NoFloat", {"search", "@", "--type", "float", "--test", "1 == fast"}, "'fast' is no float value"},
        BadCase{"ByZero", {"search", "@", "--test", "increased by 0"}, "must be above 0"},
        BadCase{"ByAfterChanged", {"search", "@", "--test", "changed by 2"}, "'by' follows only increased and decreased"},
        BadCase{"FirstCaptureHasNoneBefore", {"search", "@", "--test", "1 increased"}, "capture 1 has no capture before it"},
        BadCase{"ComparedWithItself", {"search", "@", "--test", "2 changed from 2"}, "compared with itself"},
        BadCase{"ConsecutiveNeedsTwo", {"search", "@capture1.bin", "--test", "changed"}, "needs two captures"},
        BadCase{"BadBuild", {"search", "@", "--build", "3"}, "--build takes 1 or 2"},
        BadCase{"BadLimit", {"search", "@", "--limit", "some"}, "--limit takes a number"},
        BadCase{"OptionWithoutValue", {"search", "@", "--test"}, "--test needs a value"},
        BadCase{"UnknownOption", {"search", "@", "--fast"}, "unknown option --fast"},
        BadCase{"NoCommand", {}, "usage: jxqcapture search"},
        BadCase{"UnknownCommand", {"find", "@"}, "usage: jxqcapture search"}),
    jxqcapture_test::CaseName<BadCase>);

// The address rows sit right at the borders: 083FFFFF is the last address below user memory and
// 0A000000 the first above it. The value limits depend on the type: 4294967295 is refused for int,
// while uint takes it and refuses only the next number, 4294967296, which no longer fits 32 bits.
// The --player address is held to the same range as the cheat's own address.
INSTANTIATE_TEST_SUITE_P(
    Cheat, BadCommandLines,
    testing::Values(
        BadCase{"AddressBelowUserMemory", {"cheat", "083FFFFF", "1"}, "outside user memory (08400000 to 09FFFFFF)"},
        BadCase{"AddressAboveUserMemory", {"cheat", "0x0A000000", "1"}, "outside user memory"},
        BadCase{"AddressNotHex", {"cheat", "money", "1"}, "'money' is no address"},
        BadCase{"PlayerOutsideUserMemory", {"cheat", "09000000", "1", "--player", "0"}, "outside user memory"},
        BadCase{"ValueNotWhole", {"cheat", "09000000", "1.5", "--type", "float"}, "a whole number"},
        BadCase{"ValueTooBig", {"cheat", "09000000", "4294967295", "--type", "int"}, "a whole number"},
        BadCase{"MissingValue", {"cheat", "09000000"}, "cheat takes an ADDRESS and a VALUE"},
        BadCase{"UnknownCheatType", {"cheat", "09000000", "1", "--type", "long"}, "unknown type 'long'"},
        BadCase{"ValueTooBigForUint", {"cheat", "09000000", "4294967296", "--type", "uint"}, "from -2147483648 to 4294967295"},
        BadCase{"AppendToNoName", {"cheat", "09000000", "1", "--append", ""}, "--append needs the name of a cheat file"}),
    jxqcapture_test::CaseName<BadCase>);

// Each --at pairs one capture file with the value's address in it. NoBootAtAll shows that a folder
// of three captures does not count as boots. The option rows from DepthZero on give only that
// folder as well, yet expect the message about the option, so options have to be judged before the
// number of boots. ElevenCaptures is two --at files plus 3 x 3 from the folder. Offsets are
// hexadecimal: 10001 is one above the limit of 10000, and depths 0 and 5 lie on either side of 1
// to 4.
INSTANTIATE_TEST_SUITE_P(
    Pointers, BadCommandLines,
    testing::Values(
        BadCase{"OneBootOnly", {"pointers", "--at", "@capture1.bin", "09B00000", "@capture2.bin"}, "captures of two boots or more"},
        BadCase{"NoBootAtAll", {"pointers", "@"}, "captures of two boots or more"},
        BadCase{"NoCaptureGiven", {"pointers"}, "captures of two boots or more"},
        BadCase{"AtWithoutAddress", {"pointers", "--at", "@capture1.bin"}, "--at needs a capture file and the value's address"},
        BadCase{"AtFollowedByOption", {"pointers", "--at", "@capture1.bin", "--depth", "2"}, "--at needs a capture file"},
        BadCase{"AtAFolder", {"pointers", "--at", "@", "09B00000", "--at", "@capture2.bin", "09B00000"}, "--at takes one capture file, not the folder"},
        BadCase{"AddressBelowUserMemory", {"pointers", "--at", "@capture1.bin", "08000000", "--at", "@capture2.bin", "09B00000"}, "outside user memory (08400000 to 09FFFFFF)"},
        BadCase{"AddressAboveUserMemory", {"pointers", "--at", "@capture1.bin", "09B00000", "--at", "@capture2.bin", "0A000000"}, "outside user memory"},
        BadCase{"AddressNotHex", {"pointers", "--at", "@capture1.bin", "timer", "--at", "@capture2.bin", "09B00000"}, "'timer' is no address"},
        BadCase{"CaptureTooShort", {"pointers", "--at", "@capture1.bin", "09B00000", "--at", "@short.bin", "09B00000"}, "holds 29360127 bytes"},
        BadCase{"CaptureTooLong", {"pointers", "--at", "@long.bin", "09B00000", "--at", "@capture2.bin", "09B00000"}, "holds 29360384 bytes"},
        BadCase{"MissingCapture", {"pointers", "--at", "@capture7.bin", "09B00000", "--at", "@capture2.bin", "09B00000"}, "no such capture file"},
        BadCase{"ElevenCaptures", {"pointers", "--at", "@capture1.bin", "09B00000", "--at", "@capture2.bin", "09B00000", "@", "@", "@"}, "11 captures given"},
        BadCase{"DepthZero", {"pointers", "@", "--depth", "0"}, "--depth takes a number of hops from 1 to 4"},
        BadCase{"DepthFive", {"pointers", "@", "--depth", "5"}, "--depth takes a number of hops from 1 to 4"},
        BadCase{"DepthNotANumber", {"pointers", "@", "--depth", "deep"}, "--depth takes"},
        BadCase{"OffsetTooLarge", {"pointers", "@", "--offset", "10001"}, "--offset takes the largest offset a hop may add, in hexadecimal from 0 to 10000"},
        BadCase{"OffsetNegative", {"pointers", "@", "--offset", "-4"}, "--offset takes"},
        BadCase{"OffsetNotHex", {"pointers", "@", "--offset", "0x1G"}, "--offset takes"},
        BadCase{"BaseWithoutRange", {"pointers", "@", "--base", "08800000"}, "--base takes a range FROM-TO"},
        BadCase{"BaseBackwards", {"pointers", "@", "--base", "08C00000-08800000"}, "ends before it starts"},
        BadCase{"BaseOutsideUserMemory", {"pointers", "@", "--base", "08000000-08800000"}, "outside user memory"},
        BadCase{"BadBuild", {"pointers", "@", "--build", "0"}, "--build takes 1 or 2"},
        BadCase{"BadLimit", {"pointers", "@", "--limit", "-1"}, "--limit takes a number of paths, or all"},
        BadCase{"BadJobs", {"pointers", "@", "--jobs", "0"}, "--jobs takes a number of threads from 1 to 1024"},
        BadCase{"OptionWithoutValue", {"pointers", "@", "--depth"}, "--depth needs a value"},
        BadCase{"UnknownOption", {"pointers", "@", "--type", "int"}, "unknown option --type"}),
    jxqcapture_test::CaseName<BadCase>);

// A path is a start address followed by one to four offsets, each behind a '+'. 08BC0106 leaves a
// remainder of 2 when divided by 4, so it is refused as a start although it lies in user memory.
// PathWithoutValue lacks the path itself and gets the message for an option, whereas NoValue has a
// path but nothing to store there.
INSTANTIATE_TEST_SUITE_P(
    PathCheat, BadCommandLines,
    testing::Values(
        BadCase{"NoOffset", {"cheat", "--path", "08BC0108", "1"}, "is no pointer path"},
        BadCase{"FiveOffsets", {"cheat", "--path", "08BC0108+1+2+3+4+5", "1"}, "1 to 4 offsets"},
        BadCase{"EmptyOffset", {"cheat", "--path", "08BC0108++18", "1"}, "each offset hexadecimal, 0 to 10000"},
        BadCase{"OffsetTooLarge", {"cheat", "--path", "08BC0108+10004", "1"}, "each offset hexadecimal"},
        BadCase{"StartOutsideUserMemory", {"cheat", "--path", "0A000000+18", "1"}, "outside user memory"},
        BadCase{"StartOutOfLine", {"cheat", "--path", "08BC0106+18", "1"}, "is not a multiple of 4"},
        BadCase{"StartNotHex", {"cheat", "--path", "slot+18", "1"}, "'slot' is no address"},
        BadCase{"NoValue", {"cheat", "--path", "08BC0108+18"}, "cheat --path takes the path and one VALUE"},
        BadCase{"TwoValues", {"cheat", "--path", "08BC0108+18", "1", "2"}, "cheat --path takes the path and one VALUE"},
        BadCase{"ValueNotWhole", {"cheat", "--path", "08BC0108+18", "0.5", "--type", "float"}, "a whole number"},
        BadCase{"WithPlayer", {"cheat", "--path", "08BC0108+18", "1", "--player", "09AB2C40"}, "takes no --player or --car"},
        BadCase{"PathWithoutValue", {"cheat", "--path"}, "--path needs a value"}),
    jxqcapture_test::CaseName<BadCase>);

// A named pipe would block the open for ever and a device never end: they
// are refused before anything opens them. A writer holds the pipe open, so
// that a reader's open could not block the test.
TEST_F(BadInput, AnythingButARegularFileIsRefusedUnopened) {
  const std::string pipe = In("pipe.bin");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening for both reading and writing returns at once on Linux even though nobody else has the
  // pipe open. A non-blocking open for writing alone would fail while there is no reader.
  const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  // The first element spells out its type because the list's element type cannot be deduced from
  // nested braces. Both ways to name a file are covered, as a capture to search and as the target
  // of --append.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"search", pipe}, {"search", In("capture1.bin"), "/dev/zero"},
        {"cheat", "09000000", "1", "--append", pipe}, {"cheat", "09000000", "1", "--append", "/dev/null"}}) {
    const jxqcapture_test::Outcome outcome = Jxqcapture(words);
    // The last word is the refused path in all four commands, so it tells which one failed.
    EXPECT_EQ(outcome.exitCode, 2) << words.back();
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("is not a regular file"), std::string::npos) << outcome.err;
  }
  close(writer);
  // The folder belongs to the whole suite, so the pipe must not stay behind in it.
  unlink(pipe.c_str());
}

// Uses a folder of its own, since the shared one has captures 1 to 3. The message must name both
// the capture found and the one missing before it, so that numbers are not silently closed up to 1
// and 2.
TEST_F(BadInput, FolderWithAGapIsRefused) {
  jxqcapture_test::ScratchFolder gap;
  jxqcapture_test::WriteSparseCapture(gap.File("capture1.bin"), {});
  jxqcapture_test::WriteSparseCapture(gap.File("capture3.bin"), {});
  const jxqcapture_test::Outcome outcome = Jxqcapture({"search", gap.Path().string()});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("has capture3.bin but no capture2.bin"), std::string::npos) << outcome.err;
}

TEST_F(BadInput, FolderWithoutCaptureOneIsRefused) {
  jxqcapture_test::ScratchFolder empty;
  const jxqcapture_test::Outcome outcome = Jxqcapture({"search", empty.Path().string()});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("holds no capture1.bin"), std::string::npos) << outcome.err;
}

TEST_F(BadInput, FolderNamesMatchWithoutCaseAsOnTheStick) {
  jxqcapture_test::ScratchFolder stick;
  jxqcapture_test::WriteSparseCapture(stick.File("CAPTURE1.BIN"), {});
  jxqcapture_test::WriteSparseCapture(stick.File("Capture2.bin"), {});
  // The test "2 != 1" is valid only if both files were found under their odd spellings; otherwise
  // capture 2 would be reported as not given. Both are all zeros, so nothing differs, and the exit
  // code 0 shows that a search without matches is no error.
  const jxqcapture_test::Outcome outcome = Jxqcapture({"search", stick.Path().string(), "--test", "2 != 1"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "0 matches\n");
}

}  // namespace
