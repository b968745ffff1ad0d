// WhiteLevel lowers a threshold T from 768 in steps of 3 until at least 30 %
// of the samples have red + green + blue above it. Rather than count the
// samples again for every T (up to some 260 passes for a dark picture), the
// samples are counted once into a table by their sum, and each lower T adds
// the three sums it newly lets in; the W found is the same.
#include "capture/white_level.h"

#include "capture/screen_picture.h"
#include "core/console_memory.h"
#include "core/overlay.h"

namespace {

constexpr int kSampleStep = 8;
constexpr int kSampleColumns = 60;  // x = 0, 8, ... 472
constexpr int kFirstSampleLine = 271;
constexpr int kLastSampleLine = 7;  // 271, 263, ... 7: 34 lines
constexpr int kSampleCount = kSampleColumns * 34;
static_assert((kFirstSampleLine - kLastSampleLine) / kSampleStep + 1 == 34, "34 sampled lines");
constexpr int kBrightShare = 612;  // 30 % of the samples
constexpr int kStartThreshold = 768;
constexpr int kThresholdStep = 3;
constexpr int kLargestSum = 3 * 255;

// Samples by red + green + blue, with room for the sums between the largest
// one and the starting threshold, which no sample has.
uint16_t SamplesWithSum[kStartThreshold + 1];

}  // namespace

int32_t WhiteLevel() {
  static_assert(kLargestSum < kStartThreshold, "no sample is above the starting threshold");
  for (uint16_t& count : SamplesWithSum) count = 0;
  for (int y = kFirstSampleLine; y >= kLastSampleLine; y -= kSampleStep) {
    const uint8_t* line = ConsoleView(PixelAddress(0, y), kSampleColumns * kSampleStep * kPixelBytes);
    if (line == nullptr) continue;
    for (int x = 0; x < kSampleColumns * kSampleStep; x += kSampleStep) {
      const uint8_t* pixel = line + kPixelBytes * x;
      SamplesWithSum[pixel[0] + pixel[1] + pixel[2]]++;
    }
  }
  // above = the samples whose sum is greater than threshold.
  int threshold = kStartThreshold;
  int above = 0;
  while (above < kBrightShare && threshold >= 0) {
    threshold -= kThresholdStep;
    for (int sum = threshold + 1; sum <= threshold + kThresholdStep; ++sum) {
      if (sum >= 0) above += SamplesWithSum[sum];
    }
  }
  // T stays a multiple of 3, so a is exact; an all-black picture gets to
  // T = -3 and a = -1. Division truncates towards zero, as C++'s does.
  const int a = threshold / kThresholdStep;
  const int level = a + (256 - a) / 2 + 15;
  return level < 255 ? level : 255;
}

void BuildBrightnessTable(int32_t whiteLevel, BrightnessTable& table) {
  for (int c = 0; c < 256; ++c) {
    const int32_t scaled = c * 256 / whiteLevel;
    table.level[c] = static_cast<uint8_t>(scaled < 255 ? scaled : 255);
  }
}
