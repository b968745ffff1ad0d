// The text forms of numbers and the string helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <string>

#include "core/format.h"

namespace {

struct FloatCase {
  float value;
  const char* twoDecimals;
  const char* oneDecimal;
};

// Rounding carries into the whole part, so 1.999 gives 2.00. The sign is kept for -0.004 although
// its digits round to zero, but not for -0.0000005. 2147483520 is the largest float below 2^31;
// 3.0e9, both infinities and even -2^31, which an int32_t could hold, expect a dot and two spaces.
const FloatCase kFloatCases[] = {
    {0.0f, "0.00", "0.0"},
    {1.999f, "2.00", "2.0"},
    {-1.5f, "-1.50", "-1.5"},
    {-0.004f, "-0.00", "-0.0"},
    {-0.0000005f, "0.00", "0.0"},
    {-0.0005f, "-0.00", "0.0"},  // the one-decimal sign starts below -0.001
    {0.3f, "0.30", "0.3"},
    {12.345f, "12.35", "12.3"},
    {100.0f, "100.00", "100.0"},
    {2147483520.0f, "2147483520.00", "2147483520.0"},
    {-2147483520.0f, "-2147483520.00", "-2147483520.0"},
    {3.0e9f, ".  ", ".  "},
    {-2147483648.0f, ".  ", ".  "},
    {INFINITY, ".  ", ".  "},
    {-INFINITY, ".  ", ".  "},
    {NAN, "NaN", "NaN"},
};

// Nine digits tell every float apart, so every case has a name of its own.
void PrintTo(const FloatCase& c, std::ostream* out) { *out << std::setprecision(9) << c.value; }

class FloatForms : public ::testing::TestWithParam<FloatCase> {};

// Both forms write to the same buffer, so each text is compared before the next call overwrites
// it. The returned length leaves out the terminator.
TEST_P(FloatForms, MatchTable) {
  char text[kFloatTextSize];
  EXPECT_EQ(FormatFloat2(text, GetParam().value), static_cast<int>(strlen(GetParam().twoDecimals)));
  EXPECT_STREQ(text, GetParam().twoDecimals);
  EXPECT_EQ(FormatFloat1(text, GetParam().value), static_cast<int>(strlen(GetParam().oneDecimal)));
  EXPECT_STREQ(text, GetParam().oneDecimal);
}

INSTANTIATE_TEST_SUITE_P(Format, FloatForms, ::testing::ValuesIn(kFloatCases));

// INT_MIN is listed because its magnitude, 2147483648, does not fit in an int32_t.
TEST(Format, IntWritesSignAndDigits) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-42, "-42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) {
    char text[kIntTextSize];
    EXPECT_EQ(FormatInt(text, c.value), static_cast<int>(strlen(c.text))) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

// The digit count fixes the width: 0xFFF in two digits loses its top nibble, and 0x5 in four is
// padded with zeros.
TEST(Format, HexWritesLowNibblesUpperCase) {
  const struct {
    uint32_t value;
    int digits;
    const char* text;
  } cases[] = {{0xAB, 2, "AB"}, {0xFFF, 2, "FF"}, {0x5, 4, "0005"}, {0x8BB3B5C, 8, "08BB3B5C"}, {0xFFFFFFFF, 8, "FFFFFFFF"}};
  for (const auto& c : cases) {
    char text[kHexTextSize];
    FormatHex(text, c.value, c.digits);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(Format, CopyAndAppendReturnTheTerminator) {
  char text[32];
  char* end = CopyString(text, "abc");
  EXPECT_EQ(end, text + 3);
  EXPECT_EQ(*end, '\0');
  // The start of the buffer is passed, not the end, so AppendString has to find the terminator
  // itself.
  end = AppendString(text, "de");
  EXPECT_EQ(end, text + 5);
  EXPECT_STREQ(text, "abcde");
  EXPECT_EQ(AppendString(text, ""), text + 5);
}

}  // namespace
