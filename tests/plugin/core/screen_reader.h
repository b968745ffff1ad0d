// Reads the overlay's text back off the display cell by cell, with the
// console's own reader (console/screen_text.h) and the background colour
// of each cell besides, so tests can check what the player sees and in
// which colours.
#pragma once

#include <string>

#include "console/screen_text.h"

// The cell whose top-left pixel is (x, y); its code is ' ' without a glyph.
sim::ScreenCell CellAt(int x, int y);
// The text of grid line `line` (columns 0..58), trailing spaces dropped.
std::string ScreenLine(int line);
// The text of the cells along pixel row y from x = 8, trailing spaces dropped.
std::string TextAtY(int y);
// Grid coordinates to pixels.
int ColumnX(int column);
int LineY(int line);
