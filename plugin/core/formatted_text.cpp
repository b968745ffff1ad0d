/*
 * Expands a printf-style format into a caller's buffer in one pass, without allocating. The format
 * is walked character by character: plain text goes straight to a sink, while each '%' is parsed
 * into a record of flags, width, precision and conversion, which then selects how the next
 * argument is fetched and laid out. Numbers and strings meet in one field writer that does the
 * padding. Every character passes through the sink's single bounds check, so the returned length
 * keeps counting after the buffer is full.
 */
#include "core/formatted_text.h"

#include <cstdint>

namespace {

// The text so far: characters past the buffer's room are counted, not stored.
struct TextSink {
  char* buffer;
  int size;
  int length;
};

void Put(TextSink& sink, char c) {
  // The last byte is kept for the terminator; with size 0 the limit is -1, so nothing is stored.
  if (sink.length < sink.size - 1) sink.buffer[sink.length] = c;
  sink.length++;
}

void PutRepeated(TextSink& sink, char c, int count) {
  for (int i = 0; i < count; i++) Put(sink, c);
}

void PutText(TextSink& sink, const char* text, int length) {
  for (int i = 0; i < length; i++) Put(sink, text[i]);
}

struct Directive {
  bool leftAlign;
  bool zeroPad;
  bool plusSign;
  bool spaceSign;
  bool alternate;
  int width;
  int precision;  // -1: none given
  char conversion;
};

// A width or precision: digits, or '*' for the next int argument.
const char* ReadCount(const char* p, va_list& arguments, int& count) {
  if (*p == '*') {
    count = va_arg(arguments, int);
    return p + 1;
  }
  count = 0;
  while (*p >= '0' && *p <= '9') count = count * 10 + (*p++ - '0');
  return p;
}

// Reads the directive after its '%'; returns the position past it.
const char* ReadDirective(const char* p, va_list& arguments, Directive& directive) {
  // The record is reused per directive, so every field is reset; precision starts at -1 because 0
  // has a meaning of its own.
  directive = {false, false, false, false, false, 0, -1, 0};
  for (;; p++) {
    if (*p == '-') directive.leftAlign = true;
    else if (*p == '0') directive.zeroPad = true;
    else if (*p == '+') directive.plusSign = true;
    else if (*p == ' ') directive.spaceSign = true;
    else if (*p == '#') directive.alternate = true;
    else break;
  }
  // The flag loop has already taken any leading '0', so "%08x" gives zeroPad and width 8.
  p = ReadCount(p, arguments, directive.width);
  if (directive.width < 0) {  // a negative '*' width aligns left
    directive.leftAlign = true;
    directive.width = -directive.width;
  }
  if (*p == '.') {
    // A '.' without digits yields precision 0, not -1.
    p = ReadCount(p + 1, arguments, directive.precision);
    if (directive.precision < 0) directive.precision = -1;  // a negative '*' precision counts as none
  }
  directive.conversion = *p;
  // At the end of the format the position stays on the terminator, so the caller's loop still
  // stops there.
  return *p != 0 ? p + 1 : p;
}

// A field of prefix, zeros and body, padded to the width.
void PutField(TextSink& sink, const Directive& directive, const char* prefix, int prefixLength, int zeros,
              const char* body, int bodyLength) {
  // For "%6.3d" with 7, two zeros and one digit leave 3 spaces: "   007".
  int padding = directive.width - prefixLength - zeros - bodyLength;
  if (padding < 0) padding = 0;
  if (!directive.leftAlign) PutRepeated(sink, ' ', padding);
  PutText(sink, prefix, prefixLength);
  PutRepeated(sink, '0', zeros);
  PutText(sink, body, bodyLength);
  if (directive.leftAlign) PutRepeated(sink, ' ', padding);
}

void PutNumber(TextSink& sink, const Directive& directive, uint32_t magnitude, bool negative) {
  const bool hex = directive.conversion == 'x' || directive.conversion == 'X';
  const char* digitSet = directive.conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  const uint32_t base = hex ? 16 : 10;
  // Ten digits hold the largest 32-bit value, 4294967295; hex needs at most 8.
  char digits[10];
  int count = 0;
  // A precision of 0 prints no digit for the value 0.
  for (uint32_t rest = magnitude; rest != 0 || (count == 0 && directive.precision != 0); rest /= base) {
    digits[count++] = digitSet[rest % base];
  }
  char body[10];
  // The division yields the lowest digit first, so the order is reversed here.
  for (int i = 0; i < count; i++) body[i] = digits[count - 1 - i];

  // Two characters suffice: a sign comes only with decimal conversions, "0x" only with hex.
  char prefix[2];
  int prefixLength = 0;
  if (negative) prefix[prefixLength++] = '-';
  else if (directive.conversion == 'd' || directive.conversion == 'i') {
    if (directive.plusSign) prefix[prefixLength++] = '+';
    else if (directive.spaceSign) prefix[prefixLength++] = ' ';
  }
  if (hex && directive.alternate && magnitude != 0) {
    prefix[prefixLength++] = '0';
    prefix[prefixLength++] = directive.conversion;
  }

  int zeros = directive.precision > count ? directive.precision - count : 0;
  // The '0' flag fills the width with zeros after the sign, unless a
  // precision or left alignment is given.
  if (directive.zeroPad && !directive.leftAlign && directive.precision < 0) {
    // "%05d" with -42 leaves 5 - 1 - 2 = 2 zeros, giving "-0042".
    const int room = directive.width - prefixLength - count;
    if (room > zeros) zeros = room;
  }
  PutField(sink, directive, prefix, prefixLength, zeros, body, count);
}

}  // namespace

int FormatTextList(char* buffer, int size, const char* format, va_list arguments) {
  TextSink sink{buffer, size, 0};
  va_list rest;
  // The readers advance the list by reference. Where va_list is an array type, a parameter of that
  // type is really a pointer and could not bind to them, so a local copy is used.
  va_copy(rest, arguments);
  const char* p = format;
  while (*p != 0) {
    if (*p != '%') {
      Put(sink, *p++);
      continue;
    }
    const char* start = p;
    Directive directive;
    p = ReadDirective(p + 1, rest, directive);
    switch (directive.conversion) {
      case '%':
        Put(sink, '%');
        break;
      case 'c': {
        const char c = static_cast<char>(va_arg(rest, int));
        PutField(sink, directive, nullptr, 0, 0, &c, 1);
        break;
      }
      case 's': {
        const char* text = va_arg(rest, const char*);
        if (text == nullptr) text = "(null)";
        int length = 0;
        while (text[length] != 0 && (directive.precision < 0 || length < directive.precision)) length++;
        PutField(sink, directive, nullptr, 0, 0, text, length);
        break;
      }
      case 'd':
      case 'i': {
        const int32_t value = va_arg(rest, int32_t);
        // Negating as unsigned keeps -2147483648 defined: it gives 2147483648, which int32_t
        // cannot hold.
        const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        PutNumber(sink, directive, magnitude, value < 0);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
        PutNumber(sink, directive, va_arg(rest, uint32_t), false);
        break;
      default:
        // Copies from the '%' through the unknown conversion character; a lone '%' at the end
        // prints as itself.
        PutText(sink, start, static_cast<int>(p - start));
        break;
    }
  }
  va_end(rest);
  // With size 4 and "abcdef", "abc" is stored, the terminator goes to index 3 and 6 is returned.
  if (size > 0) buffer[sink.length < size ? sink.length : size - 1] = 0;
  return sink.length;
}

int FormatText(char* buffer, int size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = FormatTextList(buffer, size, format, arguments);
  va_end(arguments);
  return length;
}
