// The window's picture: the displayed buffer doubled in both directions, in
// the pixel layout of the window's visual. Kept apart from Xlib, whose
// macros clash with the console's names.
#pragma once

#include <cstdint>

namespace jxqsim {

constexpr int kWindowScale = 2;

struct PixelLayout {
  int redShift, greenShift, blueShift;  // where each 8-bit channel goes in a pixel word
};

// Fills `out` (rows of `outStride` words, at least 960x544) from the buffer
// on display; black while the display points outside memory.
void DrawDoubledDisplay(uint32_t* out, int outStride, const PixelLayout& layout);

}  // namespace jxqsim
