// Drawing character cells into the game's display buffer, for the overlay's
// own files: a host view of the whole buffer is taken once per text, and
// every cell is a byte offset into it, checked once against the buffer's
// end. The buffer is 4-byte aligned and its pixels are 32-bit words, so each
// lit pixel of a glyph is one aligned word store for its shadow and one for
// its colour, nothing else.
#pragma once

#include <cstdint>

#include "core/console_memory.h"
#include "core/font.h"
#include "core/overlay.h"

constexpr uint32_t kDisplayBytes = kDisplayRowBytes * kDisplayHeight;
// A glyph pixel's shadow: one row down, one pixel left.
constexpr int kShadowWords = kDisplayStride - 1;
// Bytes from a cell's top-left pixel to one past the last byte written: for
// a glyph, the shadow of its bottom-right pixel; for a cleared cell, its
// bottom-right pixel.
constexpr uint32_t GlyphReach(int scale) {
  return static_cast<uint32_t>(((7 * kDisplayRowBytes + 7 * 4) << scale) + kShadowWords * 4 + 4);
}
constexpr uint32_t kCellReach = 7 * kDisplayRowBytes + 8 * 4;

// The display buffer's bytes, or null when the last query did not find the
// game's buffer on display.
inline uint8_t* DisplayView() {
  if (Overlay.displayAddress != kGameDisplayBuffer) return nullptr;
  return ConsoleView(kOverlayBase, kDisplayBytes);
}

// Byte offset of pixel (x, y) in the buffer; a pixel above or left of the
// buffer gives a huge offset, which every limit below refuses.
inline uint32_t CellOffset(int32_t x, int32_t y) { return static_cast<uint32_t>(x + kDisplayStride * y) * 4; }

// Largest cell offset whose glyph still lies inside the buffer.
inline uint32_t GlyphLimit(int scale) { return kDisplayBytes - GlyphReach(scale); }
constexpr uint32_t kCellLimit = kDisplayBytes - kCellReach;

// The 8x8 pixels from the cell, in one colour (never scaled).
inline void ClearCellAt(uint8_t* screen, uint32_t cell, uint32_t colour) {
  if (cell > kCellLimit) return;
  uint32_t* row = reinterpret_cast<uint32_t*>(screen + cell);
  for (int r = 0; r < 8; r++, row += kDisplayStride) {
    for (int column = 0; column < 8; column++) row[column] = colour;
  }
}

// The glyph's lit pixels from its offset list, each shadow first; with
// scale 1 the offsets are doubled. limit is GlyphLimit(scale).
inline void DrawGlyphAt(uint8_t* screen, uint32_t cell, uint32_t limit, int code, int scale, uint32_t shadow,
                        uint32_t colour) {
  if (cell > limit) return;
  uint8_t* origin = screen + cell;
  const int end = GlyphStart[code + 1];
  if (scale == 0) {
    // Unrolled, the loop's own count and branch are shared by eight pixels.
#pragma GCC unroll 8
    for (int i = GlyphStart[code]; i < end; ++i) {
      const uint32_t at = GlyphPixels[i];
      *reinterpret_cast<uint32_t*>(origin + at + kShadowWords * 4) = shadow;
      *reinterpret_cast<uint32_t*>(origin + at) = colour;
    }
    return;
  }
  for (int i = GlyphStart[code]; i < end; ++i) {
    const uint32_t at = static_cast<uint32_t>(GlyphPixels[i]) << scale;
    *reinterpret_cast<uint32_t*>(origin + at + kShadowWords * 4) = shadow;
    *reinterpret_cast<uint32_t*>(origin + at) = colour;
  }
}
