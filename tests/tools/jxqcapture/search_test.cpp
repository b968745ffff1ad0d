// jxqcapture search on three small synthetic captures: every scan kind the
// console lacks, the unsigned types, unaligned scans, and the console's own
// rules where the desktop must agree with it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "capture_test_support.h"

namespace {

using jxqcapture_test::CsvAddresses;
using jxqcapture_test::Jxqcapture;
using jxqcapture_test::Put;

// Three captures of a few known values among zeros. Integers, each the
// same address in all three captures:
constexpr uint32_t kFalling = 0x08800000;    // 100, 90, 80
// Nonzero and equal in neighbouring captures, so "2 unchanged" with "2 != 0" keeps it while the
// zeros around it drop out.
constexpr uint32_t kSteady = 0x08800004;     // 5, 5, 5
constexpr uint32_t kRising = 0x08800008;     // 1, 2, 3
// From capture 1 to 3 it rises as a signed int, -1 to 7, and falls as an unsigned one, 4294967295
// to 7, so one address tells the two comparisons apart. Its four 0xFF bytes also match the char
// and short scans for -1.
constexpr uint32_t kNegative = 0x0880000C;   // -1, -1, 7 (4294967295 unsigned)
// Rises and then falls, so it is neither increased nor decreased along the captures, yet it
// changed at each step. Captures 1 and 3 are equal, so a test of 3 against 1 sees no change.
constexpr uint32_t kBouncing = 0x08800010;   // 7, 300, 7
constexpr uint32_t kOddPlace = 0x08800021;   // 42 in capture 1, at an odd address
// The 42 is stored from the odd address as bytes 2A 00 00 00, so the aligned little-endian int one
// byte below reads 00 2A 00 00, which is 0x2A00, or 42 * 256 = 10752. Aligned int scans for large
// values in capture 1 therefore list it.
constexpr uint32_t kOddsInt = 0x08800020;    // the aligned int around it: 10752 in capture 1
// A build-2 search must report it as 0x08BB3B60 - 0x3E0 = 0x08BB3780.
constexpr uint32_t kShifted = 0x08BB3B60;    // 1234 in capture 1: a build-2 row that moves by 0x3E0
// Floats, in captures of their own:
constexpr uint32_t kFloatRising = 0x08800040;  // 1.5, 2.5, 3.5
// NaN in capture 1 makes "1 != 2" fail here although 1.0 follows, while "3 == 2" holds on the two
// ordinary values.
constexpr uint32_t kFloatNaN = 0x08800044;     // NaN, 1.0, 1.0
constexpr uint32_t kMinusZero = 0x08800048;    // -0.0 in all
constexpr uint32_t kTiny = 0x0880004C;         // 1e-35 in all: below the plausible band
constexpr uint32_t kHalf = 0x08800050;         // 0.5 in all
constexpr uint32_t kHundred = 0x08800054;      // 100.0 in capture 1

// Writes the captures once for a suite, not once for a test, since each one covers 0x1C00000
// bytes. The match counts in the cases below depend on the full set of planted values, so a value
// added here can change counts as well as lists.
class SyntheticCaptures : public testing::Test {
 protected:
  // gtest runs this for each suite built on the fixture, and each instantiation of ScanKinds or
  // Tables is a suite of its own. The static pointers are filled again each time, which works
  // because the suites of one process run one after the other with the teardown between them.
  static void SetUpTestSuite() {
    folder = new jxqcapture_test::ScratchFolder();
    floatFolder = new jxqcapture_test::ScratchFolder();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t falling[] = {100, 90, 80}, rising[] = {1, 2, 3}, negative[] = {-1, -1, 7}, bouncing[] = {7, 300, 7};
    const float floats[] = {1.5f, 2.5f, 3.5f}, nans[] = {nan, 1.0f, 1.0f};
    for (int k = 0; k < 3; ++k) {
      std::vector<jxqcapture_test::CapturePatch> patches = {
          Put(kFalling, falling[k]), Put(kSteady, int32_t{5}), Put(kRising, rising[k]),
          Put(kNegative, negative[k]), Put(kBouncing, bouncing[k])};
      // Kept out of the integer captures because the bits of a float read as a large int: 1.5f is
      // 0x3FC00000, or 1069547520, and would turn up in a test such as "1 > 1000" and alter the
      // count of unchanged ints.
      std::vector<jxqcapture_test::CapturePatch> floatPatches = {
          Put(kFloatRising, floats[k]), Put(kFloatNaN, nans[k]), Put(kMinusZero, -0.0f), Put(kTiny, 1e-35f),
          Put(kHalf, 0.5f)};
      if (k == 0) {
        patches.push_back(Put(kOddPlace, int32_t{42}));
        patches.push_back(Put(kShifted, int32_t{1234}));
        floatPatches.push_back(Put(kHundred, 100.0f));
      }
      const std::string name = "capture" + std::to_string(k + 1) + ".bin";
      jxqcapture_test::WriteSparseCapture(folder->File(name), patches);
      jxqcapture_test::WriteSparseCapture(floatFolder->File(name), floatPatches);
    }
  }
  static void TearDownTestSuite() {
    delete folder;
    delete floatFolder;
  }

  // The float types search the captures of floats.
  static jxqcapture_test::Outcome Search(std::vector<std::string> words) {
    bool floats = false;
    // "float" counts when it directly follows "--type". Writing the bound as i + 1 keeps the
    // look-ahead inside the list and skips the loop for an empty one, where size() - 1 would wrap
    // around.
    for (size_t i = 0; i + 1 < words.size(); ++i) floats = floats || (words[i] == "--type" && words[i + 1] == "float");
    words.insert(words.begin(), {"search", (floats ? floatFolder : folder)->Path().string()});
    return Jxqcapture(words);
  }

  static jxqcapture_test::ScratchFolder* folder;
  static jxqcapture_test::ScratchFolder* floatFolder;
};
jxqcapture_test::ScratchFolder* SyntheticCaptures::folder = nullptr;
jxqcapture_test::ScratchFolder* SyntheticCaptures::floatFolder = nullptr;

// Eight upper-case digits with leading zeros, the form of the printed addresses, so that the lists
// compare as text. The buffer holds these and the terminating zero.
std::string Hex(uint32_t address) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", address);
  return text;
}

struct ScanCase {
  const char* name;
  std::vector<std::string> options;  // after the folder
  uint64_t count;                    // matches in all
  std::vector<uint32_t> listed;      // the addresses listed (--limit 5 at most)
};

void PrintTo(const ScanCase& scan, std::ostream* os) { *os << scan.name; }

// The parameter comes in through WithParamInterface because SyntheticCaptures already derives from
// testing::Test, and TestWithParam would add a second Test base.
class ScanKinds : public SyntheticCaptures, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanKinds, ListTheAddressesWhereEveryTestHolds) {
  const ScanCase& scan = GetParam();
  std::vector<std::string> words = scan.options;
  // The limit keeps the listing short for scans with millions of matches. With --csv the count
  // goes to stderr, so the addresses are read from out and the count from err.
  words.insert(words.end(), {"--csv", "--limit", "5"});
  const jxqcapture_test::Outcome outcome = Search(words);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  std::vector<std::string> expected;
  for (uint32_t address : scan.listed) expected.push_back(Hex(address));
  EXPECT_EQ(CsvAddresses(outcome.out), expected);
  const std::string countText = std::to_string(scan.count) + (scan.count == 1 ? " match" : " matches");
  // rfind with position 0 looks at the start of the text alone, so "3 matches" is not found inside
  // "13 matches". What follows the count is left unchecked.
  EXPECT_EQ(outcome.err.rfind(countText, 0), 0u) << outcome.err;
}

// Element counts of the whole captured range.
constexpr uint64_t kInts = 0x1C00000 / 4;

// A test without a capture number must hold between each pair of neighbours: 7, 300, 7 passes
// "changed", while -1, -1, 7 fails it at the first step. With "3 changed from 1" the two swap
// places. A bare 2 after an operator names capture 2, and the word "value" marks a small number as
// a typed one. "0100" must read as 100; as octal it would be 64 and match nothing. An unaligned
// int scan has 0x1C00000 - 3 starts because the last int needs four bytes before the end.
INSTANTIATE_TEST_SUITE_P(
    Desktop, ScanKinds,
    testing::Values(
        ScanCase{"IncreasedAlongAllCaptures", {"--type", "int", "--test", "increased"}, 1, {kRising}},
        ScanCase{"DecreasedAlongAllCaptures", {"--type", "int", "--test", "decreased"}, 1, {kFalling}},
        ScanCase{"DecreasedByTen", {"--type", "int", "--test", "decreased by 10"}, 1, {kFalling}},
        ScanCase{"IncreasedByOne", {"--type", "int", "--test", "increased by 1"}, 1, {kRising}},
        ScanCase{"IncreasedByTwoFromCapture1", {"--type", "int", "--test", "3 increased by 2 from 1"}, 1, {kRising}},
        ScanCase{"ChangedEachTime", {"--type", "int", "--test", "changed"}, 3, {kFalling, kRising, kBouncing}},
        ScanCase{"Capture3ChangedFrom1", {"--type", "int", "--test", "3 changed from 1"}, 5, {kFalling, kRising, kNegative, kOddsInt, kShifted}},
        ScanCase{"Capture2Unchanged", {"--type", "int", "--test", "2 unchanged", "--test", "2 != 0"}, 2, {kSteady, kNegative}},
        // Six ints change somewhere: all but the steady one, the int holding
        // the odd 42, and the one at the shifted address.
        ScanCase{"UnchangedCountsTheZeros", {"--type", "int", "--test", "unchanged"}, kInts - 6, {0x08400000, 0x08400004, 0x08400008, 0x0840000C, 0x08400010}},
        ScanCase{"SignedIncreasedFrom1", {"--type", "int", "--test", "3 increased from 1"}, 2, {kRising, kNegative}},
        ScanCase{"UnsignedIncreasedFrom1", {"--type", "uint", "--test", "3 increased from 1"}, 1, {kRising}},
        ScanCase{"BetweenTakesBothBounds", {"--type", "int", "--test", "1 between 1 7"}, 3, {kSteady, kRising, kBouncing}},
        ScanCase{"BetweenNegative", {"--type", "int", "--test", "1 between -5 -1"}, 1, {kNegative}},
        ScanCase{"AtMostAndAtLeast", {"--type", "int", "--test", "3 <= value 7", "--test", "3 >= value 7"}, 2, {kNegative, kBouncing}},
        ScanCase{"ValueWordForSmallNumbers", {"--type", "int", "--test", "2 == value 5"}, 1, {kSteady}},
        ScanCase{"LeadingZeroIsDecimal", {"--type", "int", "--test", "1 == 0100"}, 1, {kFalling}},
        ScanCase{"HexValue", {"--type", "int", "--test", "1 == 0x64"}, 1, {kFalling}},
        ScanCase{"SignedAboveThousand", {"--type", "int", "--test", "1 > 1000"}, 2, {kOddsInt, kShifted}},
        ScanCase{"UnsignedAboveThousand", {"--type", "uint", "--test", "1 > 1000"}, 3, {kNegative, kOddsInt, kShifted}},
        ScanCase{"SignedCharMinusOne", {"--type", "char", "--test", "1 == -1"}, 4, {kNegative, kNegative + 1, kNegative + 2, kNegative + 3}},
        ScanCase{"SignedCharNever255", {"--type", "char", "--test", "1 == 255"}, 0, {}},
        ScanCase{"UnsignedChar255", {"--type", "uchar", "--test", "1 == 255"}, 4, {kNegative, kNegative + 1, kNegative + 2, kNegative + 3}},
        ScanCase{"SignedShortMinusOne", {"--type", "short", "--test", "2 == -1"}, 2, {kNegative, kNegative + 2}},
        ScanCase{"UnsignedShort", {"--type", "ushort", "--test", "2 == 65535"}, 2, {kNegative, kNegative + 2}},
        ScanCase{"AlignedIntMissesAnOddPlace", {"--type", "int", "--test", "1 == 42"}, 0, {}},
        ScanCase{"UnalignedIntFindsIt", {"--type", "int", "--unaligned", "--test", "1 == 42"}, 1, {kOddPlace}},
        ScanCase{"AlignedShortMissesIt", {"--type", "short", "--test", "1 == 42"}, 0, {}},
        ScanCase{"UnalignedShortFindsIt", {"--type", "short", "--unaligned", "--test", "1 == 42"}, 1, {kOddPlace}},
        ScanCase{"UnalignedIntEndsWhereTheLastIntFits", {"--type", "int", "--unaligned"}, 0x1C00000 - 3, {0x08400000, 0x08400001, 0x08400002, 0x08400003, 0x08400004}},
        ScanCase{"FloatIncreased", {"--type", "float", "--test", "increased"}, 1, {kFloatRising}},
        ScanCase{"FloatIncreasedByOne", {"--type", "float", "--test", "increased by 1"}, 1, {kFloatRising}},
        ScanCase{"FloatNaNNeverDiffers", {"--type", "float", "--test", "1 != 2"}, 2, {kFloatRising, kHundred}},
        ScanCase{"FloatEqualSkipsNaNAndMinusZero", {"--type", "float", "--test", "3 == 2", "--test", "3 != 0"}, 2, {kFloatNaN, kHalf}},
        ScanCase{"FloatBetweenLeavesOutImplausible", {"--type", "float", "--test", "1 between -1 1", "--test", "1 != 0"}, 1, {kHalf}},
        ScanCase{"FloatTypedHundredIsHundredPointZero", {"--type", "float", "--test", "1 == 100"}, 1, {kHundred}},
        ScanCase{"FloatTypedTinyMatchesNothing", {"--type", "float", "--test", "1 < 1e-35"}, 0, {}}),
    jxqcapture_test::CaseName<ScanCase>);

// The console's relations, with the step and the signedness of its types.
INSTANTIATE_TEST_SUITE_P(
    Console, ScanKinds,
    testing::Values(
        ScanCase{"NoTestListsEveryByte", {}, 0x1C00000, {0x08400000, 0x08400001, 0x08400002, 0x08400003, 0x08400004}},
        ScanCase{"NoTestListsEveryInt", {"--type", "int"}, kInts, {0x08400000, 0x08400004, 0x08400008, 0x0840000C, 0x08400010}},
        ScanCase{"CaptureAgainstCapture", {"--type", "int", "--test", "2 < 1", "--test", "3 < 2"}, 1, {kFalling}},
        ScanCase{"CaptureAgainstTypedValue", {"--type", "int", "--test", "3 == 80"}, 1, {kFalling}},
        ScanCase{"GreaterAgainstCapture", {"--type", "short", "--test", "2 > 3"}, 2, {kFalling, kBouncing}}),
    jxqcapture_test::CaseName<ScanCase>);

struct TableCase {
  const char* name;
  std::vector<std::string> options;
  // The whole of stdout, so spacing, line ends and the order of rows count.
  const char* table;
};

void PrintTo(const TableCase& table, std::ostream* os) { *os << table.name; }

class Tables : public SyntheticCaptures, public testing::WithParamInterface<TableCase> {};

TEST_P(Tables, ShowTheCountThenEachMatchWithItsValueInEveryCapture) {
  const jxqcapture_test::Outcome outcome = Search(GetParam().options);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, GetParam().table);
  EXPECT_EQ(outcome.err, "");
}

// Value columns are right-aligned and as wide as their longest entry: 4294967295 has ten digits
// and widens the first two columns to ten, while the third keeps the eight of its heading. In the
// first case 0x08800010 is listed though capture 2 holds 300, because the test asks about capture
// 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Output, Tables,
    testing::Values(
        TableCase{"Integers", {"--type", "int", "--test", "1 between 7 100"},
                  "2 matches\n"
                  "address   capture1  capture2  capture3\n"
                  "08800000       100        90        80\n"
                  "08800010         7       300         7\n"},
        TableCase{"Unsigned", {"--type", "uint", "--test", "1 == 4294967295"},
                  "1 match\n"
                  "address     capture1    capture2  capture3\n"
                  "0880000C  4294967295  4294967295         7\n"},
        TableCase{"FloatsReadBackExactly", {"--type", "float", "--test", "increased"},
                  "1 match\n"
                  "address   capture1  capture2  capture3\n"
                  "08800040       1.5       2.5       3.5\n"},
        TableCase{"LimitSaysHowManyAreListed", {"--type", "int", "--test", "1 between 7 100", "--limit", "1"},
                  "2 matches, the first 1 listed\n"
                  "address   capture1  capture2  capture3\n"
                  "08800000       100        90        80\n"},
        TableCase{"NoMatch", {"--type", "int", "--test", "1 == 99"}, "0 matches\n"},
        TableCase{"Build1Address", {"--type", "int", "--test", "1 == 1234"},
                  "1 match\n"
                  "address   capture1  capture2  capture3\n"
                  "08BB3B60      1234         0         0\n"},
        // The same bytes taken in build 2 sit 0x3E0 above their build-1 home.
        TableCase{"Build2AddressShownInBuild1Form", {"--type", "int", "--test", "1 == 1234", "--build", "2"},
                  "1 match\n"
                  "address   capture1  capture2  capture3\n"
                  "08BB3780      1234         0         0\n"}),
    jxqcapture_test::CaseName<TableCase>);

// The count moves to stderr under --csv, so stdout holds nothing but the header and the rows.
TEST_F(SyntheticCaptures, CsvHasAHeaderAndOneLinePerMatchAndTheCountBeside) {
  const jxqcapture_test::Outcome outcome = Search({"--type", "int", "--test", "1 between 7 100", "--csv"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "address,capture1,capture2,capture3\n08800000,100,90,80\n08800010,7,300,7\n");
  EXPECT_EQ(outcome.err, "2 matches\n");
}

// The position on the command line gives a file its number: capture3.bin becomes capture 1 and
// capture1.bin capture 2, so 80 < 100 holds at 0x08800000. The arguments go straight to
// Jxqcapture, since Search would insert the whole folder.
TEST_F(SyntheticCaptures, FilesNamedOneByOneAreCapturesInTheOrderGiven) {
  const jxqcapture_test::Outcome outcome =
      Jxqcapture({"search", folder->File("capture3.bin"), folder->File("capture1.bin"), "--type", "int", "--test",
                  "1 < 2", "--test", "2 == 100", "--csv"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "address,capture1,capture2\n08800000,80,100\n");
}

}  // namespace
