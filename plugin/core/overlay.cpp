// Overlay state, the display query, glyph drawing and the cursor.
#include "core/overlay.h"

#include "core/console_memory.h"
#include "core/font.h"
#include "core/kernel.h"

OverlayState Overlay;
char PrintBuffer[kPrintBufferSize];

namespace {

// A glyph pixel's shadow: one row down, one pixel left.
constexpr int kShadowOffset = kDisplayRowBytes - 4;

inline void StorePixel(uint8_t* pixel, uint32_t colour) { std::memcpy(pixel, &colour, 4); }

}  // namespace

void InitOverlay() {
  Overlay = OverlayState{};
  Overlay.displayAddress = kGameDisplayBuffer;
  Overlay.foreground = kWhite;
  Overlay.background = kBlack;
  Overlay.shadow = kBlack;
  Overlay.cellWidth = 8;
  Overlay.lineHeight = 9;
}

bool QueryFrameBuffer() {
  uint32_t address = 0;  // stays 0, not the game's buffer, if the call stores nothing
  int width = 0;
  int format = 0;
  sceDisplayGetFrameBuf(&address, &width, &format, 1);
  Overlay.displayAddress = address;
  return address == kGameDisplayBuffer;
}

uint32_t PixelAddress(int32_t x, int32_t y) {
  if (Overlay.displayAddress != kGameDisplayBuffer) return 0;
  return kOverlayBase + static_cast<uint32_t>(x + kDisplayStride * y) * 4;
}

void ClearCell() {
  const uint32_t cell = PixelAddress(Overlay.cursorX, Overlay.cursorY);
  if (cell == 0 || Overlay.cursorY < 0 || Overlay.cursorY + 8 > kDisplayHeight) return;
  uint8_t* view = ConsoleView(cell, 7 * kDisplayRowBytes + 8 * 4);
  if (view == nullptr) return;
  for (int row = 0; row < 8; row++) {
    for (int column = 0; column < 8; column++) StorePixel(view + row * kDisplayRowBytes + column * 4, Overlay.background);
  }
}

void DrawGlyph(int code) {
  const uint32_t cell = PixelAddress(Overlay.cursorX, Overlay.cursorY);
  if (cell == 0) return;
  const int scale = Overlay.scale;
  // The lowest row written is the shadow of the glyph's bottom row.
  const int lowestRow = Overlay.cursorY + (7 << scale) + 1;
  if (Overlay.cursorY < 0 || lowestRow >= kDisplayHeight) return;
  const uint32_t reach = static_cast<uint32_t>(((7 * kDisplayRowBytes + 7 * 4) << scale) + kShadowOffset + 4);
  uint8_t* view = ConsoleView(cell, reach);
  if (view == nullptr) return;
  const uint32_t shadow = Overlay.shadow;
  const uint32_t foreground = Overlay.foreground;
  const int end = GlyphStart[(code & 0xFF) + 1];
  for (int i = GlyphStart[code & 0xFF]; i < end; i++) {
    uint8_t* pixel = view + (GlyphPixels[i] << scale);
    StorePixel(pixel + kShadowOffset, shadow);
    StorePixel(pixel, foreground);
  }
}

void ClampCursor() {
  if (Overlay.cursorX <= 0) Overlay.cursorX = 1;
  if (Overlay.cursorY < 0) Overlay.cursorY = 0;
  if (Overlay.cursorX > kTextRight) {
    Overlay.cursorX = kTextLeft;
    Overlay.cursorY += Overlay.lineHeight << Overlay.scale;
  }
  if (Overlay.cursorY > kTextBottom) Overlay.cursorY = kTextTop;
}

void SetCursorCell(int column, int line) {
  Overlay.cursorX = column * 8 + kTextLeft;
  Overlay.cursorY = line * 9 + kTextTop;
  ClampCursor();
}

void MoveCursorCells(int columns, int lines) {
  Overlay.cursorX += columns * 8;
  Overlay.cursorY += lines * 9;
  ClampCursor();
}

void MoveCursorY(int pixels) {
  Overlay.cursorY += pixels;
  ClampCursor();
}

void SaveCursor() {
  Overlay.saved = {Overlay.cursorX, Overlay.cursorY, Overlay.foreground, Overlay.background, Overlay.fill};
}

void RestoreCursor() {
  Overlay.cursorX = Overlay.saved.x;
  Overlay.cursorY = Overlay.saved.y;
  Overlay.foreground = Overlay.saved.foreground;
  Overlay.background = Overlay.saved.background;
  Overlay.fill = Overlay.saved.fill;
}
