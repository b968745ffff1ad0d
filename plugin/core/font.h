// The overlay's 8x8 font and its lit-pixel lists. The bitmap is converted
// once from a console font (scripts/convert-console-font); at start-up
// BuildFont turns it into per-glyph lists of byte offsets so that drawing a
// glyph needs no bit tests.
#pragma once

#include <cstdint>

constexpr int kGlyphCount = 256;
constexpr int kGlyphRows = 8;  // one byte per row, top first, MSB leftmost
// Room for every lit pixel of the bitmap (it has 2,111).
constexpr int kGlyphPixelCapacity = 2150;

extern const uint8_t FontBitmap[kGlyphCount * kGlyphRows];

// Offsets of lit pixels from a cell's top-left pixel, row * 2048 + column * 4
// (the display's row and pixel sizes), row-major. Glyph g's list is
// GlyphPixels[GlyphStart[g]] up to GlyphPixels[GlyphStart[g + 1]].
extern uint16_t GlyphPixels[kGlyphPixelCapacity];
extern uint16_t GlyphStart[kGlyphCount + 1];

// Builds the lists from FontBitmap. Pixels beyond the capacity are dropped.
// Returns the number of pixels stored.
int BuildFont();
