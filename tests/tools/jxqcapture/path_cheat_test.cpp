// The cheat that cheat --path writes, run by the plug-in's own interpreter
// (through jxqcheat) over pointers that a cheat before it sets up in free
// user memory: it writes the value where the path leads, and where a
// pointer on the way is 0, outside user memory or out of line it writes
// nothing and stops with no script error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "capture_test_support.h"
#include "program_run.h"

namespace {

using jxqcapture_test::Jxqcapture;

struct PathCase {
  const char* name;
  const char* path;        // from 09F00000, where the first cheat puts the pointers
  const char* type;
  const char* pointers;    // the first cheat's setint at 0x09F00000: the start's pointer, then the next
  const char* seen;        // what the last cheat reads where the path should lead
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathCheat : public testing::TestWithParam<PathCase> {
 protected:
  jxqcapture_test::ScratchFolder folder;
};

TEST_P(PathCheat, WritesWhereThePathLeadsAndNothingWhereItBreaks) {
  const PathCase& c = GetParam();
  const std::string file = folder.File("cheats.txt");
  std::ofstream(file, std::ios::binary) << "#cheat Pointers\r\nsetint(0x09F00000, " << c.pointers << ");\r\n";
  const jxqcapture_test::Outcome made =
      Jxqcapture({"cheat", "--path", c.path, "-5", "--type", c.type, "--append", file});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::ofstream(file, std::ios::binary | std::ios::app)
      << "\r\n#cheat Seen\r\nseen = getint(0x09F01018);\r\nnext = getint(0x09F20020);\r\n";
  std::string output;
  const int exitCode = RunProgram(JXQCHEAT_PROGRAM, "run '" + file + "' --frames 2 --print seen --print next", &output);
  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_EQ(output, c.seen);
}

// Read back as the int at 0x09F01018: -5 as an int, 0xFFFB as a short, the
// byte 0xFB one above as a char, -5.0 (0xC0A00000) as a float.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathCheat,
    testing::Values(
        PathCase{"OneHopInt", "09F00000+1018", "int", "0x09F00000", "seen = -5\nnext = 0\n"},
        PathCase{"OneHopShort", "09F00000+1018", "short", "0x09F00000", "seen = 65531\nnext = 0\n"},
        PathCase{"OneHopChar", "09F00000+1019", "char", "0x09F00000", "seen = 64256\nnext = 0\n"},
        PathCase{"OneHopFloat", "09F00000+1018", "float", "0x09F00000", "seen = -1063256064\nnext = 0\n"},
        PathCase{"TwoHops", "09F00000+4+20", "int", "0x09F00000, 0x09F20000", "seen = 0\nnext = -5\n"},
        PathCase{"NullStart", "09F00000+1018", "int", "0", "seen = 0\nnext = 0\n"},
        PathCase{"StartOutsideUserMemory", "09F00000+1018", "int", "0x0B000000", "seen = 0\nnext = 0\n"},
        PathCase{"StartBelowUserMemory", "09F00000+1018", "int", "0x08000000", "seen = 0\nnext = 0\n"},
        PathCase{"NegativeStart", "09F00000+18", "int", "0x7FFFFFF0", "seen = 0\nnext = 0\n"},
        PathCase{"EndsPastUserMemory", "09F00000+18", "int", "0x09FFFFF0", "seen = 0\nnext = 0\n"},
        PathCase{"EndsOutOfLine", "09F00000+1018", "int", "0x09F00002", "seen = 0\nnext = 0\n"},
        PathCase{"ShortOutOfLine", "09F00000+1019", "short", "0x09F00000", "seen = 0\nnext = 0\n"},
        PathCase{"NullOnTheWay", "09F00000+4+20", "int", "0x09F00000, 0", "seen = 0\nnext = 0\n"},
        PathCase{"OutOfLineOnTheWay", "09F00000+5+20", "int", "0x09F00000, 0x09F20000", "seen = 0\nnext = 0\n"},
        PathCase{"OutsideOnTheWay", "09F00000+4+20", "int", "0x09F00000, 0x0A000000", "seen = 0\nnext = 0\n"}),
    jxqcapture_test::CaseName<PathCase>);

// The cheat as it is appended: the setter and the path in its name, and
// one getint per pointer in its body.
TEST(PathCheatText, NamesThePathAndReadsEachPointer) {
  const jxqcapture_test::Outcome outcome = Jxqcapture({"cheat", "--path", "0x08BC010C+8+27C", "1000", "--type", "float"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "\r\n#cheat setfloat([[0x08BC010C]+0x8]+0x27C, 1000);\r\n"
            "p = getint(0x08BC010C);\r\n"
            "if (p >= 0x08400000 && p <= 0x09FFFFFF && p + 0x8 <= 0x09FFFFFC && !(p + 0x8 & 3)) p = getint(p + 0x8); "
            "else p = 0;\r\n"
            "if (p >= 0x08400000 && p <= 0x09FFFFFF && p + 0x27C <= 0x09FFFFFC && !(p + 0x27C & 3)) "
            "setfloat(p + 0x27C, 1000);\r\n");
}

// --append keeps the cheat maker's rule: a file that cannot take the cheat
// whole is left as it was.
TEST(PathCheatText, AnAppendTheFileCannotTakeLeavesItAsItWas) {
  jxqcapture_test::ScratchFolder folder;
  const std::string file = folder.File("cheats.txt");
  const std::string full(204800, 'x');
  std::ofstream(file, std::ios::binary) << full;
  const jxqcapture_test::Outcome outcome = Jxqcapture({"cheat", "--path", "08BC0108+18", "600", "--append", file});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.out, "");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream held;
  held << in.rdbuf();
  EXPECT_EQ(held.str(), full);
}

}  // namespace
