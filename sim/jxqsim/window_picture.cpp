/*
 * Scales the console's display into a window image. Each source row is converted and widened once,
 * then copied to the output rows below it. An unreadable buffer, or one narrower than the screen,
 * gives zero pixels instead of an early return, so old contents are overwritten.
 */
#include "window_picture.h"

#include <algorithm>

#include "console/console.h"

namespace jxqsim {

void DrawDoubledDisplay(uint32_t* out, int outStride, const PixelLayout& layout) {
  constexpr int kRowWords = sim::kScreenWidth * kWindowScale;
  uint32_t address = sim::DisplayAddress();
  int stride = sim::DisplayWidth();
  const uint8_t* pixels =
      stride < sim::kScreenWidth ? nullptr : sim::MemoryAt(address, static_cast<uint32_t>(stride) * sim::kScreenHeight * 4);
  for (int y = 0; y < sim::kScreenHeight; ++y) {
    // At scale 2, source row 5 fills output rows 10 and 11.
    uint32_t* row = out + static_cast<size_t>(y) * kWindowScale * outStride;
    for (int x = 0; x < sim::kScreenWidth; ++x) {
      uint32_t pixel = 0;
      if (pixels != nullptr) {
        const uint8_t* p = pixels + (static_cast<size_t>(y) * stride + x) * 4;  // red in the low byte
        pixel = static_cast<uint32_t>(p[0]) << layout.redShift | static_cast<uint32_t>(p[1]) << layout.greenShift |
                static_cast<uint32_t>(p[2]) << layout.blueShift;
      }
      std::fill_n(row + kWindowScale * x, kWindowScale, pixel);
    }
    for (int copy = 1; copy < kWindowScale; ++copy) {
      std::copy(row, row + kRowWords, row + static_cast<size_t>(copy) * outStride);
    }
  }
}

}  // namespace jxqsim
