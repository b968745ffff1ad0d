// Overlay state, the display query, glyph drawing and the cursor.
#include "core/overlay.h"

#include "core/console_memory.h"
#include "core/font.h"
#include "core/kernel.h"
#include "core/text_cells.h"

OverlayState Overlay;
char PrintBuffer[kPrintBufferSize];

void InitOverlay() {
  // Value initialisation zeroes whatever is not set below, among it the scale, the fill flag, the
  // saved cursor and the overflow flag.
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
  // Four bytes a pixel: pixel (8, 1) is 8 + 512 = 520 pixels in, so 2080 bytes past the base, at
  // 0x44178820.
  return kOverlayBase + static_cast<uint32_t>(x + kDisplayStride * y) * 4;
}

void ClearCell() {
  uint8_t* screen = DisplayView();
  if (screen == nullptr) return;
  ClearCellAt(screen, CellOffset(Overlay.cursorX, Overlay.cursorY), Overlay.background);
}

void DrawGlyph(int code) {
  uint8_t* screen = DisplayView();
  if (screen == nullptr) return;
  DrawGlyphAt(screen, CellOffset(Overlay.cursorX, Overlay.cursorY), GlyphLimit(Overlay.scale), code & 0xFF,
              Overlay.scale, Overlay.shadow, Overlay.foreground);
}

// The right-edge test runs before the bottom test, so a wrap off the last line lands at the top:
// at scale 0, (480, 262) becomes (8, 271) and then (8, 1). An x of exactly 472 stays, as the last
// column.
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
  // The position goes back exactly as it was saved, without passing through ClampCursor.
  Overlay.cursorX = Overlay.saved.x;
  Overlay.cursorY = Overlay.saved.y;
  Overlay.foreground = Overlay.saved.foreground;
  Overlay.background = Overlay.saved.background;
  Overlay.fill = Overlay.saved.fill;
}
