#include "capture/video_palette.h"

#include "core/console_memory.h"
#include "core/overlay.h"
#include "script/pseudo_random.h"

namespace {

constexpr int kEntries = 256;
constexpr int kNoDistance = 9999;
constexpr int kCloseEnough = 16;  // encoding mode stops at the first entry closer than this
constexpr int kSamples = 8191;
constexpr int kSamplesPerBar = 1024;  // the bar a new colour must clear rises by 1 this often
constexpr int kWidth = 480;
constexpr int kHeight = 272;

int Difference(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

int NearestColour(const VideoPalette& palette, const BrightnessTable& brightness, const uint8_t* pixel,
                  NearestMode mode, int* distance) {
  const int r = brightness.level[pixel[0]];
  const int g = brightness.level[pixel[1]];
  const int b = brightness.level[pixel[2]];
  const int start = DrawPseudoRandom() & 0xFF;
  int best = kNoDistance;
  int result = 0;
  for (int i = 0; i < kEntries; ++i) {
    const int e = (start + i) & 0xFF;
    const uint8_t* entry = palette.entries[e];
    const int dr = Difference(entry[0], r);
    if (dr >= best) continue;
    const int d = dr + Difference(entry[1], g) + Difference(entry[2], b);
    if (d >= best) continue;
    result = e;
    if (mode == NearestMode::kEncoding && d < kCloseEnough) return e;
    best = d;
  }
  if (distance != nullptr) *distance = best;
  return result;
}

void BuildPalette(VideoPalette& palette, const BrightnessTable& brightness) {
  for (auto& entry : palette.entries) entry[0] = entry[1] = entry[2] = 0;
  for (int i = 1; i <= kSamples; ++i) {
    const int x = DrawPseudoRandom() % kWidth;
    const int y = DrawPseudoRandom() % kHeight;
    const uint8_t* pixel = ConsolePointer(PixelAddress(x, y), 4, false);
    int distance = 0;
    NearestColour(palette, brightness, pixel, NearestMode::kPalette, &distance);
    if (i / kSamplesPerBar >= distance) continue;
    uint8_t* entry = palette.entries[DrawPseudoRandom() & 0xFF];
    entry[0] = brightness.level[pixel[0]];
    entry[1] = brightness.level[pixel[1]];
    entry[2] = brightness.level[pixel[2]];
  }
}
