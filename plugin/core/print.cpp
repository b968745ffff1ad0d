// Printing text and numbers at the overlay cursor.
#include "core/format.h"
#include "core/formatted_text.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/text_cells.h"

#include <cstdarg>

namespace {

// Put at the start of every formatted text once one has overflowed.
constexpr char kOverflowText[] = "ERROR! BUFFER OVERFLOW IN print   ";
// The copy carries no terminator, so what already stands in PrintBuffer behind these characters is
// printed after them.
constexpr int kOverflowTextLength = 33;

}  // namespace

// The cursor, colours and drawing limits live in locals for the whole text;
// the display view is taken once, so a character costs its cell offset, one
// bounds check and the stores of its pixels. Codes above the three that move
// the cursor (8, 10, 13) take the first test.
int Print(const char* text) {
  // Shows only when text is PrintBuffer itself; other texts print unchanged.
  if (Overlay.overflow) std::memcpy(PrintBuffer, kOverflowText, kOverflowTextLength);
  uint8_t* const screen = DisplayView();
  const int scale = Overlay.scale;
  const int32_t advance = Overlay.cellWidth << scale;
  const int32_t lineStep = Overlay.lineHeight << scale;
  const bool fill = Overlay.fill;
  const uint32_t background = Overlay.background;
  const uint32_t foreground = Overlay.foreground;
  const uint32_t shadow = Overlay.shadow;
  const uint32_t glyphLimit = GlyphLimit(scale);
  int32_t x = Overlay.cursorX;
  int32_t y = Overlay.cursorY;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  for (; *p != 0; p++) {
    const unsigned char code = *p;
    if (code > '\r' || (code != '\n' && code != '\r' && code != '\b')) {
      if (screen != nullptr) {
        const uint32_t cell = CellOffset(x, y);
        if (fill) ClearCellAt(screen, cell, background);
        // A space has no pixels to draw, but with fill on its cell has been cleared above.
        if (code != ' ') DrawGlyphAt(screen, cell, glyphLimit, code, scale, shadow, foreground);
      }
      x += advance;
    } else if (code == '\n') {
      y += lineStep;
      x = kTextLeft;
    } else if (code == '\r') {
      x = kTextLeft;
    } else {
      x -= advance;
      if (x < kTextLeft) x = kTextLeft;
    }
    // Checked after the advance: at scale 0 the last column starts at 472, so a character there
    // moves x to 480 and the cursor wraps at once, before the next character.
    if (x > kTextRight) {
      y += lineStep;
      x = kTextLeft;
    }
    if (y > kTextBottom) y = kTextTop;
  }
  Overlay.cursorX = x;
  Overlay.cursorY = y;
  return static_cast<int>(p - reinterpret_cast<const unsigned char*>(text));
}

int PrintFormatted(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = FormatTextList(PrintBuffer, kPrintBufferSize, format, arguments);
  va_end(arguments);
  // The length equals the buffer size or more when the text and its terminator did not fit. The
  // flag is set before Print, so this very text already starts with the error message.
  if (length >= kPrintBufferSize) Overlay.overflow = true;
  return Print(PrintBuffer);
}

int PrintCentred(const char* text) {
  int length = static_cast<int>(strlen(text));
  while (length > 0) {
    const unsigned char last = static_cast<unsigned char>(text[length - 1]);
    if (last >= 32 && last <= 127) break;
    length--;
  }
  // Column 29 is the middle of the 59. Ten characters at scale 0 take off 5 columns, giving x = 24
  // * 8 + 8 = 200; at scale 1 they take off 10, giving 160. A text too long for the line gives x
  // <= 0, which ClampCursor corrects.
  Overlay.cursorX = (29 - (((length << Overlay.scale) + 1) >> 1)) * 8 + kTextLeft;
  ClampCursor();
  return Print(text);
}

int PrintHex(uint32_t value, int digits) {
  char text[kHexTextSize];
  FormatHex(text, value, digits);
  return Print(text);
}

int PrintInt(int32_t value) {
  char text[kIntTextSize];
  FormatInt(text, value);
  return Print(text);
}

int PrintIntRight(int32_t value) {
  char text[kIntTextSize];
  // FormatInt fills text and returns its length here, so the cursor moves before anything is
  // printed.
  MoveCursorCells(-FormatInt(text, value), 0);
  return Print(text);
}

int PrintFloat2(float value) {
  char text[kFloatTextSize];
  FormatFloat2(text, value);
  return Print(text);
}

int PrintFloat2Right(float value) {
  char text[kFloatTextSize];
  MoveCursorCells(-FormatFloat2(text, value), 0);
  return Print(text);
}

int PrintFloat1(float value) {
  char text[kFloatTextSize];
  // Values taken here never reach the integer casts below.
  if (FormatUnshowableFloat(text, value)) return Print(text);
  int printed = 0;
  // The sign is settled before rounding, so -0.03 prints as -0.0.
  if (value < -0.000001) {
    printed += Print("-");
    value = -value;
  }
  // Half a tenth is added before the split so that a carry reaches the integer part: 2.97 becomes
  // 3.02 and prints 3.0, while 2.34 becomes 2.39 and prints 2.3.
  const float rounded = value + 0.05f;
  const int32_t whole = static_cast<int32_t>(rounded);
  printed += PrintInt(whole);
  printed += Print(".");
  printed += PrintInt(static_cast<int32_t>((rounded - static_cast<float>(whole)) * 10.0));
  return printed;
}
