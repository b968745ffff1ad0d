// Reads the overlay's text back off the game's display buffer: each 8x8 cell
// is matched against the font, whatever its colours, so tests can check what
// the player sees and in which colours.
#pragma once

#include <cstdint>
#include <string>

// One decoded character cell.
struct ScreenCell {
  char code;            // ' ' for a cell without a glyph, '?' for one that matches none
  uint32_t ink;         // the glyph's colour (0 when there is no glyph)
  uint32_t background;  // the colour most of the cell's other pixels have
};

// The cell whose top-left pixel is (x, y).
ScreenCell CellAt(int x, int y);
// The text of grid line `line` (columns 0..58), trailing spaces dropped.
std::string ScreenLine(int line);
// The text of the cells along pixel row y from x = 8, trailing spaces dropped.
std::string TextAtY(int y);
// Grid coordinates to pixels.
int ColumnX(int column);
int LineY(int line);
