/*
 * Reads and fills the game's display buffer straight in the simulated memory, where pixel (x, y)
 * is word x + kDisplayStride * y.
 */
#include "fresh_console.h"

#include <cstring>

#include "console/console.h"
#include "core/overlay.h"

uint32_t ScreenPixel(int x, int y) {
  return sim::Peek32(kGameDisplayBuffer + static_cast<uint32_t>(x + kDisplayStride * y) * 4);
}

void PaintScreen(uint32_t colour) {
  const uint32_t size = kDisplayRowBytes * kDisplayHeight;
  uint8_t* pixels = sim::MemoryAt(kGameDisplayBuffer, size);
  ASSERT_NE(pixels, nullptr);
  for (uint32_t i = 0; i < size; i += 4) std::memcpy(pixels + i, &colour, 4);
}
