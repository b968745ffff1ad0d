/*
 * Turns a pixel row of the display into a string, one 8-pixel cell at a time; a grid line is first
 * converted to its pixel row.
 */
#include "screen_reader.h"

#include "core/overlay.h"

int ColumnX(int column) { return kTextLeft + 8 * column; }
int LineY(int line) { return kTextTop + 9 * line; }

sim::ScreenCell CellAt(int x, int y) {
  sim::ScreenCell cell = sim::ReadScreenCell(x, y);
  // Otherwise an empty cell would put a zero character into the text and survive the trimming of
  // trailing spaces.
  if (cell.code == 0) cell.code = ' ';
  return cell;
}

std::string TextAtY(int y) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) text += CellAt(ColumnX(column), y).code;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenLine(int line) { return TextAtY(LineY(line)); }
