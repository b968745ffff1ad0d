/*
 * Builds a frame's palette by random sampling and finds the entry for a pixel. BuildPalette runs
 * its samples through the same NearestColour search that encoding uses, here for the distance, and
 * SetEntry stores those that stand out enough. Both sides of a comparison are already brightened.
 * The draws come from a shared sequence, so adding or dropping one shifts those after it.
 */
#include "capture/video_palette.h"

#include "capture/screen_picture.h"
#include "core/console_memory.h"
#include "core/overlay.h"
#include "script/pseudo_random.h"

namespace {

constexpr int kEntries = 256;
// Above the largest possible distance, 3 * 255 = 765, so the first entry looked at is accepted.
constexpr int kNoDistance = 9999;
constexpr int kCloseEnough = 16;  // encoding mode stops at the first entry closer than this
constexpr int kSamples = 8191;
constexpr int kSamplesPerBar = 1024;  // the bar a new colour must clear rises by 1 this often

int Difference(int a, int b) { return a > b ? a - b : b - a; }

void SetEntry(VideoPalette& palette, int e, uint8_t r, uint8_t g, uint8_t b) {
  // Both copies must change together: a search starting at 200 reads on to index 455.
  palette.entries[e][0] = palette.red[e] = palette.red[e + kEntries] = r;
  palette.entries[e][1] = palette.green[e] = palette.green[e + kEntries] = g;
  palette.entries[e][2] = palette.blue[e] = palette.blue[e + kEntries] = b;
}

}  // namespace

int NearestColour(const VideoPalette& palette, const BrightnessTable& brightness, const uint8_t* pixel,
                  NearestMode mode, int* distance) {
  const int r = brightness.level[pixel[0]];
  const int g = brightness.level[pixel[1]];
  const int b = brightness.level[pixel[2]];
  const int start = DrawPseudoRandom() & 0xFF;
  const uint8_t* red = palette.red + start;
  const uint8_t* green = palette.green + start;
  const uint8_t* blue = palette.blue + start;
  int best = kNoDistance;
  int result = 0;
  for (int i = 0; i < kEntries; ++i) {
    const int dr = Difference(red[i], r);
    if (dr >= best) continue;
    const int d = dr + Difference(green[i], g) + Difference(blue[i], b);
    if (d >= best) continue;
    result = (start + i) & 0xFF;
    if (mode == NearestMode::kEncoding && d < kCloseEnough) return result;
    best = d;
    if (best == 0) break;  // no entry can be nearer, nor win a tie against this one
  }
  if (distance != nullptr) *distance = best;
  return result;
}

void BuildPalette(VideoPalette& palette, const BrightnessTable& brightness) {
  for (int e = 0; e < kEntries; ++e) SetEntry(palette, e, 0, 0, 0);
  for (int i = 1; i <= kSamples; ++i) {
    const int x = DrawPseudoRandom() % kPictureWidth;
    const int y = DrawPseudoRandom() % kPictureHeight;
    const uint8_t* pixel = ConsolePointer(PixelAddress(x, y), 4, false);
    int distance = 0;
    NearestColour(palette, brightness, pixel, NearestMode::kPalette, &distance);
    // An exact match, distance 0, is skipped at once; at i = 2048 the bar is 2, so a distance of 3
    // is needed.
    if (i / kSamplesPerBar >= distance) continue;
    SetEntry(palette, DrawPseudoRandom() & 0xFF, brightness.level[pixel[0]], brightness.level[pixel[1]],
             brightness.level[pixel[2]]);
  }
}
