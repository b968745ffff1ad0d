// The overlay: all of the plug-in's text, drawn straight into the buffer the
// host game is displaying, right after the vertical blank. There is no buffer
// of our own; the game redraws its picture every frame, so the text is drawn
// anew every frame too. One cursor, a few colours, an 8x8 font with a
// one-pixel drop shadow.
#pragma once

#include <cstdint>

// The game's display buffer: 32-bit pixels, 512 per row, 480x272 visible.
// The overlay draws only while it is on display, through its uncached mirror
// so the display sees the pixels without a cache flush.
constexpr uint32_t kGameDisplayBuffer = 0x04178000;
constexpr uint32_t kOverlayBase = 0x44178000;
constexpr int kDisplayStride = 512;                   // pixels per row
constexpr int kDisplayRowBytes = kDisplayStride * 4;  // 2048
constexpr int kDisplayHeight = 272;

// The text grid: column n starts at x = 8 + 8n, line m at y = 1 + 9m.
constexpr int kTextColumns = 59;
constexpr int kTextLines = 30;
constexpr int kTextLeft = 8;
constexpr int kTextRight = 472;  // x beyond this wraps to the next line
constexpr int kTextTop = 1;
constexpr int kTextBottom = 263;  // y beyond this restarts at the top line

// Colours are red | green << 8 | blue << 16.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;

// SaveCursor keeps one level of these; scale and shadow are not saved.
struct SavedCursor {
  int32_t x, y;
  uint32_t foreground, background;
  bool fill;
};

struct OverlayState {
  uint32_t displayAddress;  // buffer on display at the last QueryFrameBuffer
  int32_t cursorX;          // pixel column of the next character cell
  int32_t cursorY;          // pixel row of the next character cell
  uint32_t foreground;      // glyph colour
  uint32_t background;      // cell colour while fill is on
  bool fill;                // clear each cell to the background before its glyph
  uint32_t shadow;          // drop-shadow colour; always black
  int32_t scale;            // 0 or 1: glyph spacing, advance and line height << scale
  int32_t cellWidth;        // pixels per column
  int32_t lineHeight;       // pixels per text line
  SavedCursor saved;
  bool overflow;            // a formatted text once overflowed PrintBuffer
};
extern OverlayState Overlay;

// PrintFormatted's output, terminator included.
constexpr int kPrintBufferSize = 1150;
extern char PrintBuffer[kPrintBufferSize];

// Start values: cursor 0,0, white on black, fill off, scale 0, 8x9 cells,
// the game's buffer as display address, no overflow.
void InitOverlay();

// Asks the display which buffer it shows; true when it is the game's.
bool QueryFrameBuffer();
// Console address of pixel (x, y) in the uncached mirror, or 0 when the last
// query did not find the game's buffer on display.
uint32_t PixelAddress(int32_t x, int32_t y);

// Fills the 8x8 pixels at the cursor with the background (never scaled).
void ClearCell();
// Draws glyph code at the cursor: for each lit pixel the shadow one row down
// and one pixel left, then the pixel itself. A glyph whose cell would reach
// past the buffer's last row (scaled text low on the screen) is not drawn.
void DrawGlyph(int code);

// Prints text at the cursor, handling \n, \r, \b and the wrap at the grid's
// edges; returns the number of characters consumed. When the game's buffer is
// not on display nothing is drawn but the cursor still moves.
int Print(const char* text);
// Formats with FormatText into PrintBuffer (cut off at its end, which sets the
// overflow flag for good) and prints it.
int PrintFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Centres text on the current line by its length without trailing control
// codes, then prints all of it.
int PrintCentred(const char* text);

// Number printers: the format.h forms, printed at the cursor. The Right forms
// move left by the text's length first, so the text ends at the cursor.
int PrintHex(uint32_t value, int digits);
int PrintInt(int32_t value);
int PrintIntRight(int32_t value);
int PrintFloat2(float value);
int PrintFloat2Right(float value);
// The one-decimal form printed piece by piece: sign, integer, ".", digit.
int PrintFloat1(float value);

// x <= 0 becomes 1, y < 0 becomes 0, x past the right edge starts the next
// line, y past the bottom line restarts at the top.
void ClampCursor();
void SetCursorCell(int column, int line);
void MoveCursorCells(int columns, int lines);
void MoveCursorY(int pixels);
void SaveCursor();
void RestoreCursor();
