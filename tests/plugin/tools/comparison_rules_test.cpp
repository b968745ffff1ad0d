// The comparison's tests at one address: element reading, the plausible
// float rule and the selector arithmetic, over hand-made values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/comparison_rules.h"

namespace {

// Checks the three steps that decide whether an address matches: ElementAt widens raw bytes to 32
// bits, IsPlausibleFloat judges such a pattern, and PassesTests applies the selectors of a
// CaptureList to one value per capture. Values travel as uint32_t whatever their type, so float
// cases are built from their bit patterns here, copied with memcpy because a cast would convert
// the number.
uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

struct PlausibleCase {
  const char* name;
  uint32_t bits;
  bool plausible;
};

void PrintTo(const PlausibleCase& c, std::ostream* os) { *os << c.name; }

class PlausibleFloat : public testing::TestWithParam<PlausibleCase> {};

TEST_P(PlausibleFloat, FollowsTheBitPatternRanges) {
  EXPECT_EQ(IsPlausibleFloat(GetParam().bits), GetParam().plausible);
}

// Accepted are positive zero, 0x0C000001 to 0x4F7EFFFF (about 9.9e-32 to 4.28e9) and the same
// range with the sign bit set. Among negatives a higher pattern lies further from zero, so
// HighestNegative is the one of largest magnitude. Infinity and NaN have all exponent bits set and
// so fall above the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PlausibleFloat,
    testing::Values(PlausibleCase{"PositiveZero", 0x00000000, true}, PlausibleCase{"NegativeZero", 0x80000000, false},
                    PlausibleCase{"One", Bits(1.0f), true}, PlausibleCase{"MinusHundred", Bits(-100.0f), true},
                    PlausibleCase{"TinyPositive", Bits(1.0e-35f), false},
                    PlausibleCase{"TinyNegative", Bits(-1.0e-35f), false},
                    PlausibleCase{"LowestPositive", 0x0C000001, true}, PlausibleCase{"BelowLowest", 0x0C000000, false},
                    PlausibleCase{"HighestPositive", 0x4F7EFFFF, true}, PlausibleCase{"AboveHighest", 0x4F7F0000, false},
                    PlausibleCase{"LowestNegative", 0x8C000001, true}, PlausibleCase{"HighestNegative", 0xCF7EFFFF, true},
                    PlausibleCase{"BeyondNegative", 0xCF7F0000, false}, PlausibleCase{"Infinity", 0x7F800000, false},
                    PlausibleCase{"NaN", 0x7FC00000, false}),
    [](const testing::TestParamInfo<PlausibleCase>& info) { return std::string(info.param.name); });

TEST(ElementAt, WidensSignedAndKeepsFloatBits) {
  const uint8_t bytes[4] = {0xFF, 0xFF, 0x00, 0x80};
  EXPECT_EQ(static_cast<int32_t>(ElementAt(bytes, kCharType)), -1);
  EXPECT_EQ(static_cast<int32_t>(ElementAt(bytes, kShortType)), -1);
  // The lowest byte comes first, so FF FF 00 80 reads as 0x8000FFFF; the float type returns the
  // same raw bits, unconverted.
  EXPECT_EQ(ElementAt(bytes, kIntType), 0x8000FFFFu);
  EXPECT_EQ(ElementAt(bytes, kFloatType), 0x8000FFFFu);
  // With the top bit clear the widening adds zeros. The array has just two bytes, so a short must
  // be read without touching a third.
  const uint8_t low[2] = {0x34, 0x12};
  EXPECT_EQ(ElementAt(low, kShortType), 0x1234u);
}

// One test of capture 2 against capture 1 or a typed value, as selector and
// values; the expected outcome.
struct TestCase {
  const char* name;
  ValueType type;
  int8_t selector;  // capture 2's
  int32_t typed;    // capture 2's typed value
  // Already widened as ElementAt does it: a byte of -1 is given as 0xFFFFFFFF, not 0xFF.
  uint32_t first, second;
  bool passes;
};

void PrintTo(const TestCase& c, std::ostream* os) { *os << c.name; }

class SelectorTest : public testing::TestWithParam<TestCase> {};

TEST_P(SelectorTest, DecidesTheAddress) {
  const TestCase& c = GetParam();
  CaptureList list = {};
  // The initialiser leaves zeros, so the selectors are set to kNoTest one by one; capture 2's is
  // then the only test that can decide.
  for (int8_t& selector : list.compareSelector) selector = kNoTest;
  list.compareSelector[2] = c.selector;
  list.compareValue[2] = c.typed;
  // Indexed by capture number. Slot 0 is a filler, because a selector with capture 0 takes its
  // right side from compareValue.
  const uint32_t values[3] = {0, c.first, c.second};
  EXPECT_EQ(PassesTests(values, 2, list, c.type), c.passes);
}

// The operator fills the low two bits and the capture number the rest, so operators must stay
// within 0 to 3: Against(2, op) is 8 + op. Capture 0 means the typed value.
constexpr int8_t Against(int capture, CompareOperator op) { return static_cast<int8_t>(4 * capture + op); }

// Integers compare signed, so 0xFFFFFFFF is less than 1. For floats the typed 100 becomes 100.0,
// while an element with integer bits 100 is a tiny, implausible float. An implausible value on
// either side fails the test, even kNotEqual; with kNoTest nothing is examined and even a NaN
// passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectorTest,
    testing::Values(
        TestCase{"EqualToCapture1", kIntType, Against(1, kEqual), 0, 7, 7, true},
        TestCase{"UnequalToCapture1", kIntType, Against(1, kNotEqual), 0, 7, 7, false},
        TestCase{"LessThanCapture1IsSigned", kIntType, Against(1, kLess), 0, 1, 0xFFFFFFFF, true},
        TestCase{"GreaterThanTyped", kIntType, Against(0, kGreater), 100, 0, 101, true},
        TestCase{"GreaterThanItself", kIntType, Against(2, kGreater), 0, 0, 5, false},
        TestCase{"ByteMinusOneIsNot255", kCharType, Against(0, kEqual), 255, 0, 0xFFFFFFFF, false},
        TestCase{"ByteMinusOneIsMinusOne", kCharType, Against(0, kEqual), -1, 0, 0xFFFFFFFF, true},
        TestCase{"ByteMinusOneBelowZero", kCharType, Against(0, kLess), 0, 0, 0xFFFFFFFF, true},
        TestCase{"TypedHundredIsHundredPointZero", kFloatType, Against(0, kEqual), 100, 0, Bits(100.0f), true},
        TestCase{"TypedHundredIsNotIntegerHundred", kFloatType, Against(0, kEqual), 100, 0, 100, false},
        TestCase{"FloatLessThanCapture1", kFloatType, Against(1, kLess), 0, Bits(2.5f), Bits(-2.5f), true},
        TestCase{"NegativeZeroNeverMatches", kFloatType, Against(0, kEqual), 0, 0, 0x80000000, false},
        TestCase{"NegativeZeroNotEvenUnequal", kFloatType, Against(0, kNotEqual), 5, 0, 0x80000000, false},
        TestCase{"NaNNotEvenUnequal", kFloatType, Against(1, kNotEqual), 0, Bits(1.0f), 0x7FC00000, false},
        TestCase{"TinyNotEvenLess", kFloatType, Against(0, kLess), 1, 0, Bits(1.0e-35f), false},
        TestCase{"ImplausibleRightSideFails", kFloatType, Against(1, kNotEqual), 0, 0x7F800000, Bits(1.0f), false},
        TestCase{"NoTestPassesEverything", kFloatType, kNoTest, 0, 0x7FC00000, 0x7FC00000, true}),
    [](const testing::TestParamInfo<TestCase>& info) { return std::string(info.param.name); });

// Tests run in capture order and the first failure decides; a later test
// cannot rescue an address.
TEST(PassesTests, EveryTestMustHold) {
  CaptureList list = {};
  for (int8_t& selector : list.compareSelector) selector = kNoTest;
  list.compareSelector[2] = Against(1, kNotEqual);
  list.compareSelector[3] = Against(0, kEqual);
  list.compareValue[3] = 1750;
  // Passes both tests: 1500 differs from 1000, and 1750 equals the typed value.
  const uint32_t found[4] = {0, 1000, 1500, 1750};
  // Fails at capture 2, which equals capture 1, although capture 3 holds the typed 1750.
  const uint32_t unchanged[4] = {0, 1750, 1750, 1750};
  // Passes at capture 2 and fails at capture 3, where 1751 misses the typed value by one.
  const uint32_t otherValue[4] = {0, 1000, 1500, 1751};
  EXPECT_TRUE(PassesTests(found, 3, list, kIntType));
  EXPECT_FALSE(PassesTests(unchanged, 3, list, kIntType));
  EXPECT_FALSE(PassesTests(otherValue, 3, list, kIntType));
}

}  // namespace
