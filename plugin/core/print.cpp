// Printing text and numbers at the overlay cursor.
#include "core/format.h"
#include "core/kernel.h"
#include "core/overlay.h"

#include <cstdarg>

namespace {

// Put at the start of every formatted text once one has overflowed.
constexpr char kOverflowText[] = "ERROR! BUFFER OVERFLOW IN print   ";
constexpr int kOverflowTextLength = 33;

void AdvanceCell() { Overlay.cursorX += Overlay.cellWidth << Overlay.scale; }

void NewLine() {
  Overlay.cursorY += Overlay.lineHeight << Overlay.scale;
  Overlay.cursorX = kTextLeft;
}

}  // namespace

int Print(const char* text) {
  if (Overlay.overflow) std::memcpy(PrintBuffer, kOverflowText, kOverflowTextLength);
  int consumed = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; p++, consumed++) {
    switch (*p) {
      case '\n':
        NewLine();
        break;
      case '\r':
        Overlay.cursorX = kTextLeft;
        break;
      case '\b':
        Overlay.cursorX -= Overlay.cellWidth << Overlay.scale;
        if (Overlay.cursorX < kTextLeft) Overlay.cursorX = kTextLeft;
        break;
      case ' ':
        if (Overlay.fill) ClearCell();
        AdvanceCell();
        break;
      default:
        if (Overlay.fill) ClearCell();
        DrawGlyph(*p);
        AdvanceCell();
        break;
    }
    if (Overlay.cursorX > kTextRight) NewLine();
    if (Overlay.cursorY > kTextBottom) Overlay.cursorY = kTextTop;
  }
  return consumed;
}

int PrintFormatted(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(PrintBuffer, kPrintBufferSize, format, arguments);
  va_end(arguments);
  if (length < 0) PrintBuffer[0] = 0;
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
  if (FormatUnshowableFloat(text, value)) return Print(text);
  int printed = 0;
  if (value < -0.000001) {
    printed += Print("-");
    value = -value;
  }
  const float rounded = value + 0.05f;
  const int32_t whole = static_cast<int32_t>(rounded);
  printed += PrintInt(whole);
  printed += Print(".");
  printed += PrintInt(static_cast<int32_t>((rounded - static_cast<float>(whole)) * 10.0));
  return printed;
}
