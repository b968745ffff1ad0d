// The kernel's string and memory routines on raw addresses: their results,
// and scripts that aim them outside script memory or across its edges,
// which must report "address out of range" and change nothing.
#include <cstring>
#include <vector>

#include "console/console.h"
#include "script/script_error.h"
#include "script_fixture.h"

namespace {

// "hello" at 0x09000100, "help" at 0x09000200, a byte run at 0x09000300.
constexpr char kStrings[] =
    "sethex(0x09000100, 68 65 6C 6C 6F 00); sethex(0x09000200, 68 65 6C 70 00); "
    "sethex(0x09000300, 01 02 03 04);";

std::string WithStrings(const char* script) { return std::string(kStrings) + " " + script; }

struct StringCase {
  const char* script;
  const char* variable;
  Expected expected;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << "[" << c.script << "] " << c.variable; }

class StringFunctionTest : public ScriptTest, public testing::WithParamInterface<StringCase> {};

TEST_P(StringFunctionTest, GivesTheRoutinesResult) {
  ASSERT_TRUE(Run(WithStrings(GetParam().script))) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable(GetParam().variable), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Strings, StringFunctionTest,
    testing::Values(StringCase{"x = strlen(0x09000100);", "x", Int(5)},
                    StringCase{"x = strcpy(0x09000400, 0x09000100); y = strlen(0x09000400);", "y", Int(5)},
                    StringCase{"x = strcpy(0x09000400, 0x09000100);", "x", Int(0x09000400)},
                    StringCase{"strcpy(0x09000400, 0x09000100); strcat(0x09000400, 0x09000200); "
                               "y = strlen(0x09000400);", "y", Int(9)},
                    StringCase{"strcpy(0x09000400, 0x09000100); strncat(0x09000400, 0x09000200, 2); "
                               "y = getint(0x09000404);", "y", Int(0x0065686F)},
                    StringCase{"memset(0x09000400, 0x41, 8); strncpy(0x09000400, 0x09000200, 6); "
                               "y = getint(0x09000404);", "y", Int(0x41410000)},
                    StringCase{"memset(0x09000400, 0x41, 8); strncpy(0x09000400, 0x09000200, 2); "
                               "y = getchar(0x09000402);", "y", Int(0x41)},
                    StringCase{"x = strcmp(0x09000100, 0x09000100);", "x", Int(0)},
                    StringCase{"x = strcmp(0x09000100, 0x09000200) < 0;", "x", Int(1)},
                    StringCase{"x = strncmp(0x09000100, 0x09000200, 3);", "x", Int(0)},
                    StringCase{"x = strchr(0x09000100, 'l');", "x", Int(0x09000102)},
                    StringCase{"x = strrchr(0x09000100, 'l');", "x", Int(0x09000103)},
                    StringCase{"x = strchr(0x09000100, 'z');", "x", Int(0)},
                    StringCase{"x = memcpy(0x09000500, 0x09000300, 4); y = getint(0x09000500);", "y",
                               Int(0x04030201)},
                    // Overlapping copies are well defined.
                    StringCase{"memmove(0x09000301, 0x09000300, 3); y = getint(0x09000300);", "y",
                               Int(0x03020101)},
                    StringCase{"x = memcmp(0x09000300, 0x09000300, 4);", "x", Int(0)},
                    StringCase{"x = memset(0x09000500, 7, 2); y = getshort(0x09000500);", "y", Int(0x0707)},
                    // Up to the last byte of script memory.
                    StringCase{"memset(0x09FFFFFC, 0x41, 3); setchar(0x09FFFFFF, 0); x = strlen(0x09FFFFFC);", "x",
                               Int(3)},
                    // On foot the routines are skipped and give 0.
                    StringCase{"x = strlen(pcar);", "x", Int(0)},
                    StringCase{"x = memset(pcar, 0, 0x10000000);", "x", Int(0)}));

// Patterns in the memory the attacks aim at, checked byte for byte after the
// failed run.
struct Watched {
  uint32_t start;
  uint32_t size;
};
constexpr Watched kWatched[] = {
    {0x083FFF00, 0x200},   // across the start of script memory
    {0x09000000, 0x1000},  // an ordinary source and destination
    {0x09FFFF00, 0x100},   // up to the end of script memory
};

void FillWatched() {
  for (const Watched& w : kWatched) {
    for (uint32_t i = 0; i < w.size; ++i) sim::Poke8(w.start + i, static_cast<uint8_t>(0x41 + i % 26));
  }
}

testing::AssertionResult WatchedUnchanged() {
  for (const Watched& w : kWatched) {
    for (uint32_t i = 0; i < w.size; ++i) {
      if (sim::Peek8(w.start + i) != static_cast<uint8_t>(0x41 + i % 26)) {
        return testing::AssertionFailure() << "byte at 0x" << std::hex << w.start + i << " changed";
      }
    }
  }
  return testing::AssertionSuccess();
}

class AttackTest : public ScriptTest, public testing::WithParamInterface<const char*> {};

// '@' marks the argument the error is reported at.
TEST_P(AttackTest, ReportsOutOfRangeAndTouchesNothing) {
  std::string script = GetParam();
  const size_t position = script.find('@');
  ASSERT_NE(position, std::string::npos);
  script.erase(position, 1);
  ASSERT_TRUE(LoadCheatFile("#cheat test\r\n" + script));
  FillWatched();
  EXPECT_FALSE(RunCheat(0));
  EXPECT_TRUE(ReportsErrorAt(script, "address out of range", position));
  EXPECT_TRUE(WatchedUnchanged());
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
}

INSTANTIATE_TEST_SUITE_P(Strings, AttackTest,
                         testing::Values(
                             // memcpy and memmove: destination or source outside, or straddling an edge.
                             "memcpy(@0x09FFFFF0, 0x09000000, 0x20);",
                             "memcpy(0x09000000, @0x09FFFFF0, 0x20);",
                             "memcpy(@0x083FFFF0, 0x09000000, 0x20);",
                             "memcpy(0x09000000, @0x083FFFF0, 0x20);",
                             "memcpy(0x09000000, @0, 4);",
                             "memcpy(@0x0A000000, 0x09000000, 1);",
                             "memmove(@0x09000000, 0x09000001, -1);",
                             // memset: any count that runs past the end.
                             "memset(@0x09FFFFFC, 0, 8);",
                             "memset(@0x08000000, 0, 4);",
                             "memset(@0x09000000, 0, 0xFFFFFFFF);",
                             "memset(@-4, 0, 4);",
                             // strcpy: a destination too close to the end, a source without an end.
                             "sethex(0x09100000, 68 69 00); strcpy(@0x09FFFFFE, 0x09100000);",
                             "strcpy(0x09000000, @0x09FFFFF8);",
                             "strcpy(@0x08000000, 0x09000000);",
                             "strncpy(@0x09FFFFFC, 0x09000000, 8);",
                             "strcat(@0x09FFFFF0, 0x09000000);",
                             // strlen and the comparisons scan within script memory only.
                             "x = strlen(@0x09FFFFF0);",
                             "x = strlen(@0x0A000000);",
                             "x = strlen(@0x083FFFFF);",
                             "x = strcmp(@0x09FFFFF0, 0x09FFFFF0);",
                             "x = memcmp(0x09000000, @0x09FFFFFF, 2);",
                             "x = strchr(@0x09FFFF80, 0);"));

}  // namespace
