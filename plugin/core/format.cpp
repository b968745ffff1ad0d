/*
 * Turns numbers into zero-terminated text in buffers that the caller must make large enough. The
 * float formatters first let FormatUnshowableFloat take what an int32_t cannot hold, then round,
 * and split the rest into whole part and decimals.
 */
#include "core/format.h"

#include "core/formatted_text.h"
#include "core/kernel.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

// The lowest digits are kept, highest first: 0x1A3F with 2 digits gives "3F". Above 8 digits the
// shift would reach the width of value, which is undefined.
void FormatHex(char* buffer, uint32_t value, int digits) {
  for (int i = 0; i < digits; i++) buffer[i] = kHexDigits[(value >> (4 * (digits - 1 - i))) & 0xF];
  buffer[digits] = 0;
}

int FormatInt(char* buffer, int32_t value) {
  // Work on the magnitude as unsigned so that -2147483648 has one too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char reversed[10];
  int count = 0;
  // The test comes last so that 0 still yields one digit.
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int length = 0;
  if (value < 0) buffer[length++] = '-';
  while (count > 0) buffer[length++] = reversed[--count];
  buffer[length] = 0;
  return length;
}

// Returns 0, with nothing written, when the value can be converted to int32_t.
int FormatUnshowableFloat(char* buffer, float value) {
  if (value != value) {
    CopyString(buffer, "NaN");
    return 3;
  }
  if (!(value > -2147483648.0f && value < 2147483648.0f)) {
    CopyString(buffer, ".  ");
    return 3;
  }
  return 0;
}

int FormatFloat2(char* buffer, float value) {
  if (int length = FormatUnshowableFloat(buffer, value)) return length;
  char* out = buffer;
  if (static_cast<double>(value) < -0.000001) {
    *out++ = '-';
    value = -value;
  }
  // Rounding before the split lets a carry reach the whole part: 2.999 becomes 3.004 and prints
  // "3.00".
  const float rounded = static_cast<float>(static_cast<double>(value) + 0.005);
  const int32_t whole = static_cast<int32_t>(rounded);
  out += FormatInt(out, whole);
  *out++ = '.';
  const int32_t hundredths = static_cast<int32_t>((rounded - static_cast<float>(whole)) * 100.0);
  if (hundredths < 10) *out++ = '0';
  out += FormatInt(out, hundredths);
  return static_cast<int>(out - buffer);
}

int FormatFloat1(char* buffer, float value) {
  if (int length = FormatUnshowableFloat(buffer, value)) return length;
  int sign = 0;
  if (value < -0.001) {
    buffer[sign++] = '-';
    value = -value;
  }
  const float rounded = value + 0.05f;
  const int32_t whole = static_cast<int32_t>(rounded);
  const int32_t tenths = static_cast<int32_t>((rounded - static_cast<float>(whole)) * 10.0);
  // The size passed on is less by the sign already written.
  return sign + FormatText(buffer + sign, kFloatTextSize - sign, "%d.%01d", static_cast<int>(whole), static_cast<int>(tenths));
}

// Returns the address of the terminator, where a further copy can go on.
char* CopyString(char* destination, const char* text) {
  while ((*destination = *text++) != 0) destination++;
  return destination;
}

char* AppendString(char* destination, const char* text) {
  return CopyString(destination + strlen(destination), text);
}
