// The two number dialogs share one frame loop; what differs (the text of the
// value, what each key does, how a value is kept in range) is decided by the
// entry record's kind.
#include "core/value_entry.h"

#include "core/format.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/user_memory.h"
#include "core/vblank.h"

namespace {

// Where the dialog draws, on the text grid.
constexpr int kTitleLine = 12;
constexpr int kUpArrowLine = 13;
constexpr int kValueLine = 14;
constexpr int kDownArrowLine = 15;
constexpr int kLastDigitColumn = 31;
constexpr char kUpArrow[] = "\x80";
constexpr char kDownArrow[] = "\x81";

constexpr int32_t kHighestDecimalDigit = 9;
constexpr int32_t kHighestByteDigit = 1;
constexpr int32_t kHighestPlainDigit = 7;
constexpr int32_t kHighestAddressDigit = 6;  // an address's top digit stays put
constexpr uint32_t kByteMax = 255;

// The dialog's state while it runs.
struct Entry {
  bool hex;           // EnterHex, else EnterDecimal
  int32_t digit;      // n: the selected digit, 0 the last
  int32_t highest;    // the highest n
  int32_t decimal;    // EnterDecimal's value
  int32_t step;       // EnterDecimal's 10^n (EnterHex works its step out from n)
  uint32_t value;     // EnterHex's value
  int32_t alignment;  // 0 plain, else an address of this alignment
  bool byteMode;      // 2 digits, 0..255
};

bool IsAddress(const Entry& e) { return e.alignment != kPlainValue; }

uint32_t HexStep(const Entry& e) {
  if (IsAddress(e) && e.digit == 0) return static_cast<uint32_t>(e.alignment);
  return 1u << (4 * e.digit);
}

// The value's text, sign included. A decimal value is shown with leading
// zeros up to the selected digit, so the arrows always stand at a digit.
void FormatEntry(const Entry& e, char* text) {
  if (e.hex) {
    FormatHex(text, e.value, e.byteMode ? 2 : 8);
    return;
  }
  char digits[kIntTextSize];
  const int length = FormatInt(digits, e.decimal);
  const char* magnitude = e.decimal < 0 ? digits + 1 : digits;
  const int magnitudeLength = e.decimal < 0 ? length - 1 : length;
  char* out = text;
  if (e.decimal < 0) *out++ = '-';
  for (int i = magnitudeLength; i <= e.digit; i++) *out++ = '0';
  CopyString(out, magnitude);
}

void DrawEntry(const char* title, const Entry& e) {
  Overlay.foreground = kWhite;
  Overlay.background = kBlack;
  Overlay.fill = false;
  SetCursorCell(0, kTitleLine);
  PrintCentred(title);
  SetCursorCell(kLastDigitColumn - e.digit, kUpArrowLine);
  Print(kUpArrow);
  char text[kIntTextSize + kHighestDecimalDigit];
  FormatEntry(e, text);
  SetCursorCell(kLastDigitColumn + 1 - static_cast<int>(strlen(text)), kValueLine);
  Overlay.fill = true;
  Print(text);
  Overlay.fill = false;
  SetCursorCell(kLastDigitColumn - e.digit, kDownArrowLine);
  Print(kDownArrow);
}

// UP and DOWN of EnterDecimal: the step is added only when the sum does not
// overflow, and a step past zero from a smaller number mirrors its sign.
bool DecimalUp(Entry& e) {
  int32_t sum;
  if (__builtin_add_overflow(e.decimal, e.step, &sum)) return false;
  e.decimal = (e.decimal > -e.step && e.decimal < 0) ? -e.decimal : sum;
  return true;
}

bool DecimalDown(Entry& e) {
  int32_t difference;
  if (__builtin_sub_overflow(e.decimal, e.step, &difference)) return false;
  e.decimal = (e.decimal > 0 && e.decimal < e.step) ? -e.decimal : difference;
  return true;
}

// UP and DOWN of EnterHex stop at the ends instead of wrapping.
void HexUp(Entry& e) {
  const uint32_t step = HexStep(e);
  e.value = e.value > 0xFFFFFFFFu - step ? 0xFFFFFFFFu : e.value + step;
  if (e.byteMode && e.value > kByteMax) e.value = kByteMax;
  if (IsAddress(e) && e.value > kUserMemoryLast) e.value = kUserMemoryLast;
}

void HexDown(Entry& e) {
  const uint32_t step = HexStep(e);
  e.value = e.value < step ? 0 : e.value - step;
  if (IsAddress(e) && e.value < kUserMemoryFirst) e.value = kUserMemoryFirst;
}

// Acts on the medium repeat value when it is exactly one of the four keys;
// false when it is none of them or the key cannot act.
bool ActOnKey(Entry& e, int32_t repeat) {
  switch (repeat) {
    case PSP_CTRL_LEFT:
      if (e.digit >= e.highest) return false;
      e.digit++;
      if (!e.hex) e.step *= 10;
      return true;
    case PSP_CTRL_RIGHT:
      if (e.digit <= 0) return false;
      e.digit--;
      if (!e.hex) e.step /= 10;
      return true;
    case PSP_CTRL_UP:
      if (!e.hex) return DecimalUp(e);
      HexUp(e);
      return true;
    case PSP_CTRL_DOWN:
      if (!e.hex) return DecimalDown(e);
      HexDown(e);
      return true;
    default:
      return false;
  }
}

// An address stays inside user memory and aligned, also one handed in from
// outside it; a byte stays a byte.
void KeepInRange(Entry& e) {
  if (!e.hex) return;
  if (e.byteMode && e.value > kByteMax) e.value = kByteMax;
  if (!IsAddress(e)) return;
  if (e.value < kUserMemoryFirst) e.value = kUserMemoryFirst;
  if (e.value > kUserMemoryLast) e.value = kUserMemoryLast;
  e.value -= e.value % static_cast<uint32_t>(e.alignment);
}

// The common loop: one key per frame, CROSS or CIRCLE alone leaves.
bool RunEntry(const char* title, Entry& e) {
  SaveCursor();
  PadState pad{};
  for (;;) {
    WaitVblank();
    if (!QueryFrameBuffer()) continue;
    DrawEntry(title, e);
    ReadPad(pad);
    Pad.gameButtons = 0;
    const bool acted = ActOnKey(e, pad.mediumRepeat);
    KeepInRange(e);
    if (!acted && (pad.pressed == PSP_CTRL_CROSS || pad.pressed == PSP_CTRL_CIRCLE)) break;
  }
  RestoreCursor();
  return pad.pressed == PSP_CTRL_CROSS;
}

}  // namespace

bool EnterDecimal(const char* title, int32_t& value) {
  Entry e{};
  e.decimal = value;
  e.step = 1;
  e.highest = kHighestDecimalDigit;
  const bool confirmed = RunEntry(title, e);
  value = e.decimal;
  return confirmed;
}

bool EnterHex(const char* title, uint32_t& value, int32_t alignment, bool byteMode, int32_t* digitPosition) {
  Entry e{};
  e.hex = true;
  e.value = value;
  e.alignment = byteMode ? kPlainValue : alignment;
  e.byteMode = byteMode;
  e.highest = byteMode ? kHighestByteDigit : IsAddress(e) ? kHighestAddressDigit : kHighestPlainDigit;
  if (digitPosition != nullptr) {
    e.digit = *digitPosition;
    if (e.digit < 0) e.digit = 0;
    if (e.digit > e.highest) e.digit = e.highest;
  }
  const bool confirmed = RunEntry(title, e);
  value = e.value;
  if (digitPosition != nullptr) *digitPosition = e.digit;
  return confirmed;
}
