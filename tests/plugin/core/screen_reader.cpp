#include "screen_reader.h"

#include <cstring>
#include <map>

#include "console/console.h"
#include "core/font.h"
#include "core/overlay.h"

namespace {

uint32_t Pixel(int x, int y) {
  return sim::Peek32(kGameDisplayBuffer + static_cast<uint32_t>(x + kDisplayStride * y) * 4);
}

// The printable glyph whose lit pixels are exactly the given rows, or 0.
char GlyphOf(const uint8_t rows[kGlyphRows]) {
  for (int code = 33; code < kGlyphCount; ++code) {
    if (std::memcmp(rows, &FontBitmap[code * kGlyphRows], kGlyphRows) == 0) return static_cast<char>(code);
  }
  return 0;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int ColumnX(int column) { return kTextLeft + 8 * column; }
int LineY(int line) { return kTextTop + 9 * line; }

// A glyph is drawn in one colour, so some colour of the cell lights exactly
// the glyph's pixels; shadows and the fill or picture light the others.
ScreenCell CellAt(int x, int y) {
  std::map<uint32_t, int> counts;
  for (int row = 0; row < kGlyphRows; ++row)
    for (int column = 0; column < 8; ++column) ++counts[Pixel(x + column, y + row)];
  ScreenCell cell = {' ', 0, 0};
  int backgroundCount = 0;
  bool blank = true;
  for (const auto& [colour, count] : counts) {
    uint8_t rows[kGlyphRows] = {};
    for (int row = 0; row < kGlyphRows; ++row)
      for (int column = 0; column < 8; ++column)
        if (Pixel(x + column, y + row) == colour) rows[row] |= static_cast<uint8_t>(0x80 >> column);
    if (char code = GlyphOf(rows); code != 0) {
      cell.code = code;
      cell.ink = colour;
      blank = false;
    } else if (count > backgroundCount) {
      cell.background = colour;
      backgroundCount = count;
    }
  }
  // Several colours and none of them a glyph: something unreadable is there.
  if (blank && counts.size() > 2) cell.code = '?';
  return cell;
}

std::string TextAtY(int y) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) text += CellAt(ColumnX(column), y).code;
  return TrimRight(text);
}

std::string ScreenLine(int line) { return TextAtY(LineY(line)); }
