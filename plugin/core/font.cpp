/*
 * Packs the offsets of each glyph's lit pixels into one shared array, where a list ends at the
 * next glyph's start.
 */
#include "core/font.h"

#include "core/overlay.h"

uint16_t GlyphPixels[kGlyphPixelCapacity];
uint16_t GlyphStart[kGlyphCount + 1];

int BuildFont() {
  int stored = 0;
  for (int glyph = 0; glyph < kGlyphCount; glyph++) {
    GlyphStart[glyph] = static_cast<uint16_t>(stored);
    for (int row = 0; row < kGlyphRows; row++) {
      const uint8_t bits = FontBitmap[glyph * kGlyphRows + row];
      for (int column = 0; column < 8; column++) {
        if (!(bits & (0x80 >> column)) || stored == kGlyphPixelCapacity) continue;
        // The largest offset, 7 * 2048 + 7 * 4 = 14364, fits 16 bits.
        GlyphPixels[stored++] = static_cast<uint16_t>(row * kDisplayRowBytes + column * 4);
      }
    }
  }
  GlyphStart[kGlyphCount] = static_cast<uint16_t>(stored);
  return stored;
}
