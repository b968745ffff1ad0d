// Decoding the overlay's glyphs back from the display's pixels.
#include "console/screen_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/console.h"

namespace sim {
namespace {

constexpr int kCellLeft = 8;
constexpr int kLineTop = 1;
constexpr int kLineHeight = 9;
constexpr int kBufferRows = kScreenHeight;

struct Pixel {
  int8_t row, column;
};

// A glyph as it lands on the display: its lit pixels and the shadow pixels
// (one row down, one left) that no lit pixel covers.
struct GlyphShape {
  char code;
  Pixel reference;  // a lit pixel left of column 7: the next cell's shadow may cover column 7
  std::vector<Pixel> lit, shadow;
};

bool Lit(const uint8_t* glyph, int row, int column) {
  return row >= 0 && row < 8 && column >= 0 && column < 8 && (glyph[row] & (0x80 >> column));
}

// Largest first, so that a glyph is never read as one whose pixels it contains.
const std::vector<GlyphShape>& Shapes() {
  static const std::vector<GlyphShape> shapes = [] {
    std::vector<GlyphShape> all;
    for (int code = 1; code < 256; code++) {
      const uint8_t* glyph = &kScreenFont[code * 8];
      GlyphShape shape{static_cast<char>(code), {-1, -1}, {}, {}};
      for (int row = 0; row <= 8; row++) {
        for (int column = -1; column < 8; column++) {
          const Pixel pixel{static_cast<int8_t>(row), static_cast<int8_t>(column)};
          if (Lit(glyph, row, column)) {
            shape.lit.push_back(pixel);
            if (column < 7 && shape.reference.row < 0) shape.reference = pixel;
          } else if (Lit(glyph, row - 1, column + 1)) {
            shape.shadow.push_back(pixel);
          }
        }
      }
      if (shape.reference.row >= 0) all.push_back(shape);
    }
    std::stable_sort(all.begin(), all.end(), [](const GlyphShape& a, const GlyphShape& b) {
      return a.lit.size() > b.lit.size();
    });
    return all;
  }();
  return shapes;
}

struct Display {
  const uint8_t* pixels;
  int stride;
  // Per pixel row, the number of black pixels left of each x: every glyph
  // casts a black shadow, so a cell without one is skipped at once.
  std::vector<uint16_t> blackBefore;

  uint32_t At(int x, int y) const {
    uint32_t value;
    std::memcpy(&value, pixels + (static_cast<size_t>(y) * stride + x) * 4, 4);
    return value & 0xFFFFFF;
  }
  void CountBlack() {
    blackBefore.assign(static_cast<size_t>(kBufferRows) * (stride + 1), 0);
    for (int y = 0; y < kBufferRows; y++) {
      uint16_t* row = &blackBefore[static_cast<size_t>(y) * (stride + 1)];
      for (int x = 0; x < stride; x++) row[x + 1] = static_cast<uint16_t>(row[x] + (At(x, y) == 0));
    }
  }
  // Whether the shadow area of the cell at (x, y), rows 1..8 and columns
  // -1..6, holds a black pixel.
  bool ShadowPossible(int x, int y) const {
    for (int row = y + 1; row <= y + 8; row++) {
      const uint16_t* counts = &blackBefore[static_cast<size_t>(row) * (stride + 1)];
      if (counts[x + 7] != counts[x - 1]) return true;
    }
    return false;
  }
  // Black pixels in the 8x8 cell at (x, y).
  int BlackInCell(int x, int y) const {
    int black = 0;
    for (int row = y; row < y + 8; row++) {
      const uint16_t* counts = &blackBefore[static_cast<size_t>(row) * (stride + 1)];
      black += counts[x + 8] - counts[x];
    }
    return black;
  }
};

// The glyph drawn with its top-left pixel at (x, y), or 0. Its lit pixels
// share one colour, its shadow pixels are black, and no other pixel of its
// cell has the glyph's colour: the game's picture has areas of one colour
// with dark marks that would otherwise read as glyphs. A filled cell must
// also be black in every pixel the glyph leaves unlit.
char MatchGlyph(const Display& display, int x, int y, uint32_t* colour, bool filled) {
  for (const GlyphShape& shape : Shapes()) {
    const uint32_t ink = display.At(x + shape.reference.column, y + shape.reference.row);
    if (ink == 0) continue;
    bool match = true;
    for (const Pixel& p : shape.lit) {
      const uint32_t value = display.At(x + p.column, y + p.row);
      if (value != ink && !(p.column == 7 && value == 0)) {
        match = false;
        break;
      }
    }
    // Shadow pixels left of the cell lie in the previous cell, which may be
    // drawn after this one (the status column over a row's first letter).
    for (size_t i = 0; match && i < shape.shadow.size(); i++) {
      const Pixel& p = shape.shadow[i];
      match = p.column < 0 || display.At(x + p.column, y + p.row) == 0;
    }
    const uint8_t* glyph = &kScreenFont[static_cast<uint8_t>(shape.code) * 8];
    for (int row = 0; match && row < 8; row++) {
      for (int column = 0; match && column < 8; column++) {
        const uint32_t value = display.At(x + column, y + row);
        match = Lit(glyph, row, column) || (filled ? value == 0 : value != ink);
      }
    }
    if (match) {
      *colour = ink;
      return shape.code;
    }
  }
  return 0;
}

// MatchGlyph, skipping at once a cell that holds no black pixel for a shadow.
char GlyphAt(const Display& display, int x, int y, uint32_t* colour, bool filled = false) {
  if (!display.ShadowPossible(x, y)) return 0;
  return MatchGlyph(display, x, y, colour, filled);
}

const uint8_t* DisplayPixels(int* stride) {
  *stride = DisplayWidth();
  if (*stride < kScreenWidth) return nullptr;
  return MemoryAt(DisplayAddress(), static_cast<uint32_t>(*stride) * kBufferRows * 4);
}

// Text placed by pixel rather than by grid column (the memory comparison's
// value columns and its address at x = 2) is read where the grid found
// nothing, and only in cells drawn with fill on black, which the game's
// picture never looks like. Such a glyph takes the column whose cell starts
// at most 6 pixels right of it or 1 pixel left of it.
constexpr int kMinFilledBlack = 64 - 40;  // no glyph lights more than 40 of its 64 pixels
int OffGridColumn(int x) { return (x - 2) / 8; }

// The text along pixel row y; returns how many cells show a glyph.
int ReadRow(const Display& display, int y, ScreenLine* line) {
  int glyphs = 0;
  std::memset(line->text, ' ', kScreenColumns);
  line->text[kScreenColumns] = 0;
  line->colour = 0;
  uint32_t colours[kScreenColumns] = {};
  bool onGrid[kScreenColumns] = {};
  for (int column = 0; column < kScreenColumns; column++) {
    const char code = GlyphAt(display, kCellLeft + 8 * column, y, &colours[column]);
    if (code == 0) continue;
    onGrid[column] = true;
    line->text[column] = code;
  }
  // Cells overlapping a grid glyph are taken; so is each off-grid glyph's own.
  int freeFrom = 2;
  for (int x = 2; x + 8 <= display.stride && OffGridColumn(x) < kScreenColumns; x++) {
    const int column = (x - kCellLeft) / 8;
    if ((x - kCellLeft) % 8 == 0 && column >= 0 && onGrid[column]) {
      freeFrom = x + 8;
      continue;
    }
    const int next = (x - kCellLeft + 8) / 8;  // the grid cell that starts right of x
    if (x < freeFrom || (x - kCellLeft) % 8 == 0 || (next < kScreenColumns && onGrid[next])) continue;
    if (display.BlackInCell(x, y) < kMinFilledBlack) continue;
    uint32_t colour = 0;
    const char code = GlyphAt(display, x, y, &colour, true);
    if (code == 0 || line->text[OffGridColumn(x)] != ' ') continue;
    line->text[OffGridColumn(x)] = code;
    colours[OffGridColumn(x)] = colour;
    freeFrom = x + 8;
  }
  for (int column = 0; column < kScreenColumns; column++) {
    if (line->text[column] == ' ') continue;
    if (glyphs++ == 0) line->colour = colours[column];
  }
  int end = kScreenColumns;
  while (end > 0 && line->text[end - 1] == ' ') end--;
  line->text[end] = 0;
  return glyphs;
}

}  // namespace

// Text rows are found by reading every pixel row: the row with the most
// glyphs wins, and rows within a line's height of it are taken to be the
// same text read off by a few pixels. Each row found is put on the nearest
// grid line.
void ReadScreenText(ScreenText* screen) {
  std::memset(screen, 0, sizeof *screen);
  int stride = 0;
  const uint8_t* pixels = DisplayPixels(&stride);
  if (pixels == nullptr) return;
  Display display{pixels, stride, {}};
  display.CountBlack();
  constexpr int kRows = kBufferRows - kLineHeight + 1;  // a cell and its shadow row fit below
  static ScreenLine rows[kRows];
  int glyphs[kRows];
  bool free[kRows];
  for (int y = 0; y < kRows; y++) {
    glyphs[y] = ReadRow(display, y, &rows[y]);
    free[y] = true;
  }
  for (;;) {
    int best = -1;
    for (int y = 0; y < kRows; y++) {
      if (!free[y] || glyphs[y] == 0) continue;
      const bool onGrid = (y - kLineTop) % kLineHeight == 0;
      if (best < 0 || glyphs[y] > glyphs[best] || (glyphs[y] == glyphs[best] && onGrid)) best = y;
    }
    if (best < 0) break;
    for (int y = std::max(0, best - kLineHeight + 1); y < std::min(kRows, best + kLineHeight); y++) free[y] = false;
    const int line = (best - kLineTop + kLineHeight / 2) / kLineHeight;
    if (line < kScreenLines && screen->lines[line].text[0] == 0) screen->lines[line] = rows[best];
  }
}

ScreenCell ReadScreenCell(int x, int y) {
  ScreenCell cell = {0, 0, 0};
  int stride = 0;
  const uint8_t* pixels = DisplayPixels(&stride);
  // The glyph's shadow reaches one pixel left of the cell and one below it.
  if (pixels == nullptr || x < 1 || y < 0 || x + 8 > stride || y + 9 > kBufferRows) return cell;
  const Display display{pixels, stride, {}};
  cell.code = MatchGlyph(display, x, y, &cell.ink, false);
  // The most frequent colour of the cell's pixels that are not the glyph's.
  uint32_t colours[64];
  int counts[64];
  int distinct = 0;
  int best = -1;
  for (int row = 0; row < 8; row++) {
    for (int column = 0; column < 8; column++) {
      const uint32_t value = display.At(x + column, y + row);
      if (cell.code != 0 && value == cell.ink) continue;
      int i = 0;
      while (i < distinct && colours[i] != value) i++;
      if (i == distinct) {
        colours[distinct] = value;
        counts[distinct++] = 0;
      }
      if (++counts[i] > (best < 0 ? 0 : counts[best])) best = i;
    }
  }
  if (best >= 0) cell.background = colours[best];
  return cell;
}

}  // namespace sim
