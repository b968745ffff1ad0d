// __ctzsi2, which the console module links in place of libgcc's: the count
// of trailing zero bits equals std::countr_zero's for every bit position,
// with and without bits above it, and for random words.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

extern "C" int __ctzsi2(unsigned int value);

namespace {

TEST(CountTrailingZeros, EqualsTheStandardCountForEveryPosition) {
  EXPECT_EQ(__ctzsi2(0), 32);
  for (int bit = 0; bit < 32; bit++) {
    const uint32_t single = uint32_t{1} << bit;
    const uint32_t withHigherBits = ~uint32_t{0} << bit;
    EXPECT_EQ(__ctzsi2(single), bit) << single;
    EXPECT_EQ(__ctzsi2(withHigherBits), bit) << withHigherBits;
  }
}

TEST(CountTrailingZeros, EqualsTheStandardCountForRandomWords) {
  std::mt19937 random(26);
  for (int i = 0; i < 20000; i++) {
    // Shifted so that every count from 0 to 31 comes up often.
    const uint32_t word = (static_cast<uint32_t>(random()) | 1u) << (i % 32);
    EXPECT_EQ(__ctzsi2(word), std::countr_zero(word)) << word;
  }
}

}  // namespace
