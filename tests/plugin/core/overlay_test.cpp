// The overlay renderer, checked on the pixels of the game's display buffer.
#include <climits>
#include <cstring>
#include <cmath>
#include <string>

#include "console/console.h"
#include "core/font.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "fresh_console.h"

namespace {

constexpr uint32_t kPicture = 0x336699;  // the game's picture under the text
constexpr uint32_t kInk = 0x50FFFF;

// The glyph whose lit pixels are exactly the cell's pixels of colour ink;
// ' ' for a cell without any, '?' when no glyph matches.
char GlyphAt(int x, int y, uint32_t ink) {
  // One byte per pixel row with column 0 in bit 7, the layout of FontBitmap, so a whole cell
  // compares with memcmp. Pixels lit in columns 3 and 4 give 0x10 | 0x08 = 0x18.
  uint8_t rows[kGlyphRows] = {};
  for (int row = 0; row < kGlyphRows; row++) {
    for (int column = 0; column < 8; column++) {
      if (ScreenPixel(x + column, y + row) == ink) rows[row] |= static_cast<uint8_t>(0x80 >> column);
    }
  }
  // The lowest matching code wins, so an empty cell stops at code 0 and reads as a space.
  for (int code = 0; code < kGlyphCount; code++) {
    if (std::memcmp(rows, &FontBitmap[code * kGlyphRows], kGlyphRows) == 0) return code == 0 ? ' ' : static_cast<char>(code);
  }
  return '?';
}

// Takes pixels, not grid cells, because centred text can start off the grid, as at x = 1. Only
// exact ink counts, so shadow, background and picture do not disturb the reading.
std::string TextAt(int x, int y, int length, uint32_t ink = kInk) {
  std::string text;
  for (int i = 0; i < length; i++) text += GlyphAt(x + 8 * i, y, ink);
  return text;
}

int ColumnX(int column) { return kTextLeft + 8 * column; }
int LineY(int line) { return kTextTop + 9 * line; }

class OverlayTest : public FreshConsole {
 protected:
  void SetUp() override {
    FreshConsole::SetUp();
    InitOverlay();
    BuildFont();
    PaintScreen(kPicture);
    // Drawing depends on this query: while it fails, PixelAddress gives 0 and text leaves no
    // pixels, so a test could not go on.
    ASSERT_TRUE(QueryFrameBuffer());
    Overlay.foreground = kInk;
  }
};

// ---- Where text lands --------------------------------------------------------

struct PrintCase {
  const char* name;
  int column, line;  // cursor before printing
  void (*print)();
  // Centring uses the 59 columns, 472 pixels: "Unload?" is 56 wide and starts at (472 - 56) / 2 =
  // 208. Sixty characters would give -4, which becomes 1.
  int textX, textY;   // where the shown text must start
  // Only this many characters are compared, so a case can check just the end of a long text, such
  // as the "Z" that wrapped.
  const char* shown;  // what shows there
  // The cursor after printing. Right-aligned printing leaves it where it was: "-42" printed at
  // column 32 fills columns 29 to 31.
  int cursorX, cursorY;
};

const PrintCase kPrintCases[] = {
    {"SixtiethCharacterWrapsToNextLine", 0, 0,
     [] { Print("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGZ"); }, ColumnX(0), LineY(1), "Z",
     ColumnX(1), LineY(1)},
    {"LineFeedOnLastLineRestartsAtTop", 0, 29, [] { Print("\nX"); }, ColumnX(0), LineY(0), "X", ColumnX(1), LineY(0)},
    {"BackspaceAtColumnZeroStays", 0, 3, [] { Print("\bQ"); }, ColumnX(0), LineY(3), "Q", ColumnX(1), LineY(3)},
    {"BackspaceMovesOneCellLeft", 4, 3, [] { Print("\b\bQ"); }, ColumnX(2), LineY(3), "Q", ColumnX(3), LineY(3)},
    {"CarriageReturnGoesToColumnZero", 5, 2, [] { Print("abc\rZ"); }, ColumnX(0), LineY(2), "Z", ColumnX(1), LineY(2)},
    {"IntZero", 2, 5, [] { PrintInt(0); }, ColumnX(2), LineY(5), "0", ColumnX(3), LineY(5)},
    {"IntMostNegative", 2, 5, [] { PrintInt(INT_MIN); }, ColumnX(2), LineY(5), "-2147483648", ColumnX(13), LineY(5)},
    {"Float2RoundsUp", 0, 6, [] { PrintFloat2(1.999f); }, ColumnX(0), LineY(6), "2.00", ColumnX(4), LineY(6)},
    {"Float2Negative", 0, 6, [] { PrintFloat2(-1.5f); }, ColumnX(0), LineY(6), "-1.50", ColumnX(5), LineY(6)},
    {"Float2SmallNegativeKeepsSign", 0, 6, [] { PrintFloat2(-0.004f); }, ColumnX(0), LineY(6), "-0.00", ColumnX(5),
     LineY(6)},
    {"Float2TinyNegativeUnsigned", 0, 6, [] { PrintFloat2(-0.0000005f); }, ColumnX(0), LineY(6), "0.00", ColumnX(4),
     LineY(6)},
    {"Float2OutOfRange", 0, 6, [] { PrintFloat2(3.0e9f); }, ColumnX(0), LineY(6), ".  ", ColumnX(3), LineY(6)},
    {"Float2NaN", 0, 6, [] { PrintFloat2(std::nanf("")); }, ColumnX(0), LineY(6), "NaN", ColumnX(3), LineY(6)},
    {"Float1PrintedPiecewise", 0, 7, [] { PrintFloat1(-12.46f); }, ColumnX(0), LineY(7), "-12.5", ColumnX(5),
     LineY(7)},
    {"CentredPrompt", 0, 14, [] { PrintCentred("Unload?\n"); }, 208, LineY(14), "Unload?", ColumnX(0), LineY(15)},
    {"CentredLongLine", 0, 14, [] { PrintCentred("X = Exit Frobnicator  CIRCLE = Cancel\n"); }, 88, LineY(14),
     "X = Exit Frobnicator  CIRCLE = Cancel", ColumnX(0), LineY(15)},
    {"CentredTooLongStartsAtOne", 0, 14,
     [] { PrintCentred("012345678901234567890123456789012345678901234567890123456789"); }, 1, LineY(14),
     "0123456789", ColumnX(1), LineY(15)},
    {"IntRightEndsAtCursor", 32, 9, [] { PrintIntRight(-42); }, ColumnX(29), LineY(9), "-42", ColumnX(32), LineY(9)},
    {"Float2RightEndsAtCursor", 10, 9, [] { PrintFloat2Right(1.5f); }, ColumnX(6), LineY(9), "1.50", ColumnX(10),
     LineY(9)},
    {"HexUpperCase", 0, 10, [] { PrintHex(0x8BB3B5Cu, 8); }, ColumnX(0), LineY(10), "08BB3B5C", ColumnX(8), LineY(10)},
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of its raw bytes.
void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

class PrintPlacement : public OverlayTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintPlacement, ShowsTextAtItsPlace) {
  const PrintCase& c = GetParam();
  SetCursorCell(c.column, c.line);
  c.print();
  EXPECT_EQ(TextAt(c.textX, c.textY, static_cast<int>(strlen(c.shown))), c.shown);
  EXPECT_EQ(Overlay.cursorX, c.cursorX);
  EXPECT_EQ(Overlay.cursorY, c.cursorY);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Overlay, PrintPlacement, ::testing::ValuesIn(kPrintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cursor arithmetic ---------------------------------------------------------

struct CursorCase {
  const char* name;
  void (*move)();
  int x, y;
};

// Column -1 would be x = 8 - 8 = 0, but x stops at 1, while y may go down to 0. Running off the
// right edge moves on a line; running off the bottom keeps the column.
const CursorCase kCursorCases[] = {
    {"ColumnPastRightEdgeStartsNextLine", [] { SetCursorCell(59, 3); }, ColumnX(0), LineY(4)},
    {"LinePastBottomRestartsAtTop", [] { SetCursorCell(4, 30); }, ColumnX(4), kTextTop},
    {"LeftOfGridBecomesOne", [] { SetCursorCell(-1, 2); }, 1, LineY(2)},
    {"AboveGridBecomesZero", [] { MoveCursorY(-50); }, kTextLeft, 0},
    {"MoveCells", [] { MoveCursorCells(3, 2); }, ColumnX(3), LineY(2)},
};

void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class CursorPlacement : public OverlayTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorPlacement, ClampsToGrid) {
  SetCursorCell(0, 0);
  GetParam().move();
  EXPECT_EQ(Overlay.cursorX, GetParam().x);
  EXPECT_EQ(Overlay.cursorY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Overlay, CursorPlacement, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pixels of a cell ------------------------------------------------------------

// Every glyph, drawn over the picture: each lit pixel shows the glyph colour,
// each unlit pixel one row down and one left of a lit one shows the black
// shadow, and nothing else is touched.
TEST_F(OverlayTest, ShadowNeverHidesALitPixel) {
  for (int code = 1; code < kGlyphCount; code++) {
    // Each glyph is drawn in the same cell, so the previous one has to be wiped first.
    PaintScreen(kPicture);
    SetCursorCell(10, 10);
    const int x0 = Overlay.cursorX;
    const int y0 = Overlay.cursorY;
    DrawGlyph(code);
    // Positions outside the cell count as unlit, and the bounds are tested before the font is
    // indexed, so the ring around the cell never reads a neighbouring glyph's rows.
    auto lit = [&](int row, int column) {
      return row >= 0 && row < 8 && column >= 0 && column < 8 && (FontBitmap[code * 8 + row] & (0x80 >> column));
    };
    // Covers the cell and a ring one pixel wide: shadow may fall into column -1 and row 8, but row
    // -1 and column 8 must keep the picture.
    for (int row = -1; row <= 8; row++) {
      for (int column = -1; column <= 8; column++) {
        // The order matters: a pixel that is both lit and in shadow must show ink. A lit pixel at
        // row 0, column 3 shades row 1, column 2.
        const uint32_t expected = lit(row, column) ? kInk : lit(row - 1, column + 1) ? kBlack : kPicture;
        ASSERT_EQ(ScreenPixel(x0 + column, y0 + row), expected) << "glyph " << code << " row " << row << " column "
                                                                 << column;
      }
    }
  }
}

TEST_F(OverlayTest, FontHoldsEveryLitPixel) {
  int lit = 0;
  for (int i = 0; i < kGlyphCount * kGlyphRows; i++) lit += __builtin_popcount(FontBitmap[i]);
  // SetUp has already built the font once, so this also checks that building again does not add to
  // the earlier count.
  EXPECT_EQ(BuildFont(), lit);
  // Pins the font data itself: a changed number of lit pixels in the table fails here, though the
  // checks around it would still agree.
  EXPECT_EQ(lit, 2111);
  EXPECT_EQ(GlyphStart[kGlyphCount], lit);
}

struct FillCase {
  const char* name;
  bool fill;
  uint32_t cellColour;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class SpaceFill : public OverlayTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpaceFill, SpaceClearsCellOnlyWithFill) {
  Overlay.fill = GetParam().fill;
  // Set in both cases, so the one without fill proves that a background colour alone paints
  // nothing.
  Overlay.background = 0x5C00A2;
  SetCursorCell(7, 7);
  Print(" ");
  for (int row = 0; row < 8; row++) {
    for (int column = 0; column < 8; column++) {
      ASSERT_EQ(ScreenPixel(ColumnX(7) + column, LineY(7) + row), GetParam().cellColour);
    }
  }
  // The first pixel of the next cell: the fill must stop after 8 columns.
  EXPECT_EQ(ScreenPixel(ColumnX(8), LineY(7)), kPicture);
}

INSTANTIATE_TEST_SUITE_P(Overlay, SpaceFill,
                         ::testing::Values(FillCase{"FillOn", true, 0x5C00A2}, FillCase{"FillOff", false, kPicture}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, FilledCellKeepsGlyphOverBackground) {
  Overlay.fill = true;
  Overlay.background = 0x5C00A2;
  SetCursorCell(3, 3);
  Print("W");
  EXPECT_EQ(TextAt(ColumnX(3), LineY(3), 1), "W");
  EXPECT_EQ(ScreenPixel(ColumnX(3) + 7, LineY(3) + 7), 0x5C00A2u);
}

TEST_F(OverlayTest, OtherBufferOnDisplayDrawsNothingButMovesCursor) {
  sim::SetDisplayBuffer(0x04000000, 512, PSP_DISPLAY_PIXEL_FORMAT_8888);
  // The query has to be repeated after the switch, as its result decides whether later text is
  // drawn.
  EXPECT_FALSE(QueryFrameBuffer());
  EXPECT_EQ(PixelAddress(10, 10), 0u);
  Overlay.fill = true;
  SetCursorCell(0, 0);
  Print("Hello\nworld");
  EXPECT_EQ(Overlay.cursorX, ColumnX(5));
  EXPECT_EQ(Overlay.cursorY, LineY(1));
  for (int y = 0; y < 20; y++) {
    for (int x = 0; x < 60; x++) ASSERT_EQ(ScreenPixel(x, y), kPicture);
  }
  // The same check in the buffer now on display: rows are 512 pixels apart at 4 bytes each.
  EXPECT_EQ(sim::Peek32(0x04000000 + 4 * (ColumnX(0) + 512 * LineY(0))), 0u);
}

TEST_F(OverlayTest, PixelAddressIsOnUncachedMirror) {
  EXPECT_EQ(PixelAddress(0, 0), kOverlayBase);
  // 3 + 512 * 2 = 1027 pixels, which is 4108 bytes past the base.
  EXPECT_EQ(PixelAddress(3, 2), kOverlayBase + (3 + 512 * 2) * 4);
}

TEST_F(OverlayTest, OverflowPutsErrorTextBeforeEveryLaterFormattedText) {
  SetCursorCell(0, 0);
  // The field width makes 1200 characters, more than the formatting buffer takes.
  PrintFormatted("%1200d", 7);
  EXPECT_TRUE(Overlay.overflow);
  // Wipes what the first call printed, so the text read below comes from the second call alone.
  PaintScreen(kPicture);
  SetCursorCell(0, 2);
  PrintFormatted("%s", "fine");
  // The message fills 33 columns, its two trailing spaces included. The flag stays set, so even a
  // short text gets it.
  EXPECT_EQ(TextAt(ColumnX(0), LineY(2), 33), "ERROR! BUFFER OVERFLOW IN print  ");
}

TEST_F(OverlayTest, FormattedTextThatFitsIsPrintedWhole) {
  SetCursorCell(1, 1);
  // The return value is the length of the formatted text, 5 for "42/ok".
  EXPECT_EQ(PrintFormatted("%d/%s", 42, "ok"), 5);
  EXPECT_EQ(TextAt(ColumnX(1), LineY(1), 5), "42/ok");
  EXPECT_FALSE(Overlay.overflow);
}

TEST_F(OverlayTest, ScaledGlyphSpreadsPixelsAndAdvancesTwoCells) {
  Overlay.scale = 1;
  SetCursorCell(0, 5);
  const int x0 = Overlay.cursorX;
  const int y0 = Overlay.cursorY;
  Print("|");  // 0x18 rows: columns 3 and 4 lit on rows 0-2 and 4-6
  EXPECT_EQ(ScreenPixel(x0 + 6, y0), kInk);
  // Pixels are spread two apart: column 4 of row 1 lands at (4 * 2, 1 * 2) = (8, 2).
  EXPECT_EQ(ScreenPixel(x0 + 8, y0 + 2), kInk);
  EXPECT_EQ(ScreenPixel(x0 + 7, y0), kPicture);  // the gap between spread pixels
  // The shadow is not spread: it stays one pixel down and left of the lit pixel at (6, 0).
  EXPECT_EQ(ScreenPixel(x0 + 5, y0 + 1), kBlack);
  EXPECT_EQ(Overlay.cursorX, x0 + 16);
}

// A scaled glyph reaches 15 rows below the cursor: lower than y = 256 it
// would run past the buffer's last row, so it is not drawn there.
TEST_F(OverlayTest, ScaledGlyphLowOnScreenIsNotDrawn) {
  Overlay.scale = 1;
  Overlay.cursorX = 100;
  Overlay.cursorY = 257;
  DrawGlyph('#');
  // 256 + 15 = 271 is the last of the 272 rows, so this one is drawn. Had the glyph at 257 been
  // drawn too, its ink would lie on the odd rows between and raise the count.
  Overlay.cursorY = 256;
  DrawGlyph('#');
  EXPECT_FALSE(sim::Faulted());
  int inked = 0;
  for (int y = 256; y < kDisplayHeight; y++) {
    for (int x = 90; x < 130; x++) inked += ScreenPixel(x, y) == kInk;
  }
  int lit = 0;
  for (int row = 0; row < kGlyphRows; row++) lit += __builtin_popcount(FontBitmap['#' * kGlyphRows + row]);
  // Scaling spreads the pixels without repeating them, so the ink count equals the font's.
  EXPECT_EQ(inked, lit);
}

TEST_F(OverlayTest, RestoreCursorBringsBackPositionAndColours) {
  SetCursorCell(5, 6);
  // Differs from the value set after saving, so the final check passes only if the flag is really
  // restored.
  Overlay.fill = true;
  SaveCursor();
  SetCursorCell(20, 20);
  Overlay.foreground = kRed;
  Overlay.fill = false;
  RestoreCursor();
  EXPECT_EQ(Overlay.cursorX, ColumnX(5));
  EXPECT_EQ(Overlay.cursorY, LineY(6));
  EXPECT_EQ(Overlay.foreground, kInk);
  EXPECT_TRUE(Overlay.fill);
}

}  // namespace
