// The plug-in's own formatter against the host's snprintf: the same text and
// the same length for every conversion the plug-in uses, with each flag,
// width and precision, at the integer range's ends and cut off by small
// buffers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/formatted_text.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

// Formats with both into buffers of size bytes (filled with '#' first, so a
// byte written past the terminator shows) and compares the whole buffers and
// the returned lengths.
template <typename... Arguments>
void ExpectLikeSnprintf(int size, const char* format, Arguments... arguments) {
  char expected[256];
  char actual[256];
  std::memset(expected, '#', sizeof expected);
  std::memset(actual, '#', sizeof actual);
  const int expectedLength = std::snprintf(expected, size, format, arguments...);
  const int actualLength = FormatText(actual, size, format, arguments...);
  EXPECT_EQ(actualLength, expectedLength) << '"' << format << "\" into " << size;
  EXPECT_EQ(std::string(actual, sizeof actual), std::string(expected, sizeof expected))
      << '"' << format << "\" into " << size << ": \"" << actual << "\" instead of \"" << expected << '"';
}

template <typename... Arguments>
void ExpectLikeSnprintf(const char* format, Arguments... arguments) {
  ExpectLikeSnprintf(200, format, arguments...);
}

const int32_t kIntegers[] = {0, 1, -1, 7, -42, 255, 4096, 0x7FFF, 123456789, -123456789, INT_MAX, INT_MIN};

TEST(FormattedText, IntegerConversionsWithEveryFlagMatchSnprintf) {
  const char* formats[] = {"%d", "%i", "%5d|", "%-5d|", "%05d", "%+d", "% d", "%+05d", "% 06i", "%.3d", "%8.3d|",
                           "%-8.3d|", "%08.3d", "%.0d|", "%+.0d|", "%u", "%10u|", "%-12u|", "%x", "%X", "%02X",
                           "%08x", "%#x", "%#08X", "%-#10x|", "%.5x", "%#.0x|", "%+u", "% x"};
  for (const char* format : formats) {
    for (const int32_t value : kIntegers) ExpectLikeSnprintf(format, value);
  }
}

TEST(FormattedText, StarWidthAndPrecisionMatchSnprintf) {
  for (const int width : {-8, -1, 0, 3, 11}) {
    ExpectLikeSnprintf("%*d|", width, -42);
    ExpectLikeSnprintf("%-*s|", width, "abc");
    ExpectLikeSnprintf("%*.*d|", width, 4, 17);
  }
  for (const int precision : {-3, 0, 2, 9}) {
    ExpectLikeSnprintf("%.*s|", precision, "abcdef");
    ExpectLikeSnprintf("%.*X|", precision, 0xBEEF);
  }
}

TEST(FormattedText, CharactersStringsAndPercentMatchSnprintf) {
  ExpectLikeSnprintf("%c%c%c", 'J', 'X', 'Q');
  ExpectLikeSnprintf("[%3c][%-3c]", 'a', 'b');
  ExpectLikeSnprintf("%s", "");
  ExpectLikeSnprintf("%s and %s", "this", "that");
  ExpectLikeSnprintf("[%10s][%-10s][%.2s][%6.3s][%-6.3s]", "left", "right", "cut", "cutting", "cutting");
  ExpectLikeSnprintf("100%% done, %d%%", 50);
  ExpectLikeSnprintf("no directive at all");
  ExpectLikeSnprintf("");
}

// Every text the plug-in formats, with values at and beyond what its rows
// show.
TEST(FormattedText, ThePlugInsOwnTextsMatchSnprintf) {
  for (const int32_t value : kIntegers) {
    ExpectLikeSnprintf("  fps %d", value);
    ExpectLikeSnprintf(" speed %3d", value);
    ExpectLikeSnprintf("Rocket Boost: %d", value);
    ExpectLikeSnprintf("%02X", value);
    ExpectLikeSnprintf("%d ", value);
    ExpectLikeSnprintf("Wanted Level: %d stars", value);
    ExpectLikeSnprintf("Time: %2d:%02d", value, value);
    ExpectLikeSnprintf("error reading file %d\n", value);
    ExpectLikeSnprintf("LoadUserCheats malloc error!  %08x", value);
    ExpectLikeSnprintf("%d.%01d", value, value);
    ExpectLikeSnprintf("ms0:/psp/photo/%s%d%s", "screen", value, ".bmp");
  }
  ExpectLikeSnprintf("error opening file %s\n", "ms0:/capture10.bin");
}

// Random words through the plug-in's integer forms, so that no digit
// position or carry is left out.
TEST(FormattedText, RandomWordsMatchSnprintf) {
  std::mt19937 random(20270102);
  for (int i = 0; i < 3000; i++) {
    const auto word = static_cast<int32_t>(random());
    const int32_t small = word % 1000;
    ExpectLikeSnprintf("%d|%3d|%02d|%02X|%08x|%u", word, small, small, word, word, word);
  }
}

TEST(FormattedText, CutOffTextsMatchSnprintf) {
  for (const int size : {0, 1, 2, 5, 6, 7, 12, 13}) {
    ExpectLikeSnprintf(size, "hello %d", 123456);
    ExpectLikeSnprintf(size, "%-8s|", "ab");
    ExpectLikeSnprintf(size, "%08X", 0xABCDu);
  }
}

#pragma GCC diagnostic pop

TEST(FormattedText, AnUnknownDirectiveIsCopiedAndTakesNoArgument) {
  char text[64];
  const char* format = "a %ld %q %d";  // through a variable: the compiler would refuse it
  EXPECT_EQ(FormatText(text, sizeof text, format, 5), 10);
  EXPECT_STREQ(text, "a %ld %q 5");
}

}  // namespace
