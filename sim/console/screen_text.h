// The text the display shows, read back from the buffer on display: the
// plug-in's overlay glyphs (8x8 with a one-pixel black drop shadow) decoded
// into the overlay's grid of 59 columns by 30 lines. The simulator links
// nothing of the plug-in; it knows the glyphs from its own copy of the font
// (screen_font.cpp, made by scripts/convert-console-font).
#pragma once

#include <cstdint>

namespace sim {

extern const uint8_t kScreenFont[256 * 8];

constexpr int kScreenColumns = 59;
constexpr int kScreenLines = 30;

struct ScreenLine {
  char text[kScreenColumns + 1];  // trailing spaces dropped
  uint32_t colour;                // of the line's first character; 0 for an empty line
};

struct ScreenText {
  ScreenLine lines[kScreenLines];
};

// Decodes the buffer on display. Column n is at x = 8 + 8n; line m takes the
// text drawn within 4 pixels of y = 1 + 9m (the menu's help lines sit
// between grid lines). A cell shows a glyph when its lit pixels share one
// colour, its shadow pixels are black and no other pixel of the cell has
// that colour; unrecognised cells read as spaces. Codes are the plug-in's:
// 33 to 126 as in ASCII, and its arrows, checker and plus from 128 on.
void ReadScreenText(ScreenText* screen);

// One cell of the display, its top-left pixel at (x, y): the glyph drawn
// there as ReadScreenText judges a cell (0 for none), its colour (0 for
// none), and the colour most of the cell's other pixels have, for tests
// that check backgrounds too.
struct ScreenCell {
  char code;
  uint32_t ink;
  uint32_t background;
};
ScreenCell ReadScreenCell(int x, int y);

}  // namespace sim
