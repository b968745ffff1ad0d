// The simulator's reading of the overlay's text back from the display: what
// jxqsim's screen command and the scenario expectations see.
#include <string>

#include "console/console.h"
#include "console/screen_text.h"
#include "core/font.h"
#include "core/overlay.h"
#include "fresh_console.h"

namespace {

constexpr uint32_t kGrass = 0x3C9040;

class ScreenTextTest : public FreshConsole {
 protected:
  void SetUp() override {
    FreshConsole::SetUp();
    InitOverlay();
    BuildFont();
    PaintScreen(kGrass);
    QueryFrameBuffer();
  }
  sim::ScreenLine Read(int line) {
    sim::ScreenText screen;
    sim::ReadScreenText(&screen);
    return screen.lines[line];
  }
};

TEST_F(ScreenTextTest, ReadsTextAndColourOnTheGrid) {
  SetCursorCell(2, 3);
  Overlay.foreground = 0x50FFFF;
  Print("Hello, world: 1.0g");
  EXPECT_STREQ(Read(3).text, "  Hello, world: 1.0g");
  EXPECT_EQ(Read(3).colour, 0x50FFFFu);
  EXPECT_STREQ(Read(2).text, "");
  EXPECT_STREQ(Read(4).text, "");
}

TEST_F(ScreenTextTest, ReadsFilledRowsAndFullLines) {
  Overlay.fill = true;
  Overlay.background = 0x5C00A2;
  SetCursorCell(0, 29);
  const std::string full = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU@";
  Print(full.c_str());
  EXPECT_EQ(Read(29).text, full);
}

// The overlay's own glyphs, each followed by one whose shadow falls on the
// glyph's rightmost column.
TEST_F(ScreenTextTest, ReadsSpecialGlyphsNextToOthers) {
  SetCursorCell(0, 5);
  Print("\x80W\x81W\x84W\x85W\xffW");
  EXPECT_STREQ(Read(5).text, "\x80W\x81W\x84W\x85W\xffW");
}

// The menu's help lines start at y = 231, between lines 25 and 26.
TEST_F(ScreenTextTest, TextBetweenGridLinesGoesToTheNearestLine) {
  Overlay.cursorX = kTextLeft;
  Overlay.cursorY = 231;
  Print(" L1+UP = Open/Close Menu\n UP/DOWN = Select Cheat\n X = Enable");
  SetCursorCell(0, 24);
  Print("row 24");
  EXPECT_STREQ(Read(24).text, "row 24");
  EXPECT_STREQ(Read(25).text, "");
  EXPECT_STREQ(Read(26).text, " L1+UP = Open/Close Menu");
  EXPECT_STREQ(Read(27).text, " UP/DOWN = Select Cheat");
  EXPECT_STREQ(Read(28).text, " X = Enable");
}

// One-coloured areas with dark marks, as in the game's HUD, are no text.
TEST_F(ScreenTextTest, PictureWithDarkMarksIsNoText) {
  for (int square = 0; square < 8; square++) {
    for (int y = 40; y < 48; y++) {
      for (int x = 300 + 12 * square; x < 308 + 12 * square; x++) {
        sim::Poke32(kGameDisplayBuffer + static_cast<uint32_t>(x + 512 * y) * 4, 0);
      }
    }
  }
  for (int line = 0; line < sim::kScreenLines; line++) EXPECT_STREQ(Read(line).text, "") << "line " << line;
}

TEST_F(ScreenTextTest, OtherBufferOnDisplayShowsNoText) {
  SetCursorCell(0, 0);
  Print("Frobnicator v2.3");
  sim::SetDisplayBuffer(0x04000000, 512, 3);
  EXPECT_STREQ(Read(0).text, "");
}

// Text placed by pixel, as the memory comparison's columns are: read where
// it is drawn with fill on black, at the column whose cell starts at most 6
// pixels right of it; the same glyphs without fill over the picture are not.
TEST_F(ScreenTextTest, ReadsFilledTextPlacedOffTheGrid) {
  Overlay.fill = true;
  Overlay.background = kBlack;
  Overlay.cursorX = 2;
  Overlay.cursorY = 1;
  Print("08BDE5F8");
  Overlay.cursorX = 150 - 4 * 8;
  Print("1500");
  Overlay.cursorX = 72;  // on the grid, right after the address
  Print("!");
  EXPECT_STREQ(Read(0).text, "08BDE5F8!     1500");
  Overlay.fill = false;
  Overlay.cursorX = 2;
  Overlay.cursorY = 1 + 9 * 3;
  Print("08BDE5F8");
  EXPECT_STREQ(Read(3).text, "");
}

}  // namespace
