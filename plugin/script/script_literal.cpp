/*
 * Turns the text of one operand into a ScriptValue, from either a number or a quoted constant. The
 * number reader takes the base from the prefix, checks the characters that remain and only then
 * converts, so text that merely starts like a number gives kNotLiteral and leaves result
 * untouched. Quoted constants take two calls: IsCharConstant must have accepted the range first,
 * because ReadCharConstant takes end - 1 as the closing quote without checking it.
 */
#include "script/script_literal.h"

#include <cstdint>

#include "game/address_translation.h"
#include "script/script_error.h"
#include "script/script_text.h"

namespace {

constexpr uint32_t kGameAddressFirst = 0x08000000;
constexpr uint32_t kGameAddressLast = 0x09FFFFFF;
constexpr int kMaxCharConstant = 4;

// Expects a hexadecimal digit: whatever is neither 0-9 nor a-f is computed as an upper-case
// letter, so callers check the character first.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Float literals are built digit by digit in double precision, rounded to
// single precision after each digit; the digits after the point then divide
// the value by ten to the power of their count, in single precision.
float FloatLiteralValue(const char* p, const char* end) {
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  float value = 0.0f;
  float divisor = 1.0f;
  bool afterPoint = false;
  for (; p < end; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    if (!IsDigit(*p)) break;
    value = static_cast<float>(static_cast<double>(value) * 10.0 + (*p - '0'));
    // Only digits after the point scale the divisor: 2.50 collects the value 250 and the divisor
    // 100, which gives 2.5.
    if (afterPoint) divisor *= 10.0f;
  }
  value /= divisor;
  return negative ? -value : value;
}

// An integer literal's magnitude must fit in 32 bits; its bit pattern is the
// value, so 0xFFFFFFFF and 4294967295 are both -1.
bool IntegerLiteralValue(const char* p, const char* end, int base, int32_t& value) {
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint32_t magnitude = 0;
  for (; p < end; ++p) {
    int digit = DigitValue(*p);
    if (digit >= base) break;
    // Tested before multiplying, because the unsigned product would wrap silently. With 429496729
    // read so far in base 10, a next digit 5 passes, as (4294967295 - 5) / 10 is 429496729; a 6
    // lowers the limit to 429496728 and fails.
    if (magnitude > (UINT32_MAX - static_cast<uint32_t>(digit)) / static_cast<uint32_t>(base)) return false;
    magnitude = magnitude * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

}  // namespace

LiteralResult ReadNumberLiteral(const char* start, const char* end, ScriptValue& result) {
  int base = 10;
  const char* digits = start;
  if (end - start >= 2 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
    base = 16;
    digits = start + 2;
  } else if (end - start >= 2 && start[0] == '0' && (start[1] == 'b' || start[1] == 'B')) {
    base = 2;
    digits = start + 2;
  } else if (!IsDigit(*start) && *start != '+' && *start != '-' && *start != '.') {
    return kNotLiteral;
  }
  auto isDigitOfBase = [base](char c) { return base == 16 ? IsHexDigit(c) : IsDigit(c); };

  // Leading zeros carry no meaning, so 010 is decimal 10. For a plain 0 nothing is left to read
  // and the value stays 0.
  const char* p = digits;
  while (p < end && *p == '0') ++p;
  bool isFloat = false;
  if (p < end) {
    if (*p == '.') {
      isFloat = true;
    } else if (*p != '+' && *p != '-' && !isDigitOfBase(*p)) {
      return kNotLiteral;
    }
    for (const char* q = p + 1; q < end; ++q) {
      if (*q == '.') {
        if (isFloat) {
          ReportScriptError("more than one decimal point", q);
          return kLiteralError;
        }
        isFloat = true;
      } else if (!isDigitOfBase(*q)) {
        // A sign is accepted only as the first character, so 1+2 ends here and the caller has to
        // treat it as something else.
        return kNotLiteral;
      }
    }
  }

  if (isFloat) {
    result = FloatValue(FloatLiteralValue(p, end));
    return kLiteral;
  }
  int32_t value = 0;
  if (!IntegerLiteralValue(p, end, base, value)) {
    ReportScriptError("integer constant too large", start);
    return kLiteralError;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  // The test looks at the value, and only in the 0x form: 0x8000000 is translated, the same number
  // written as 134217728 is not.
  if (base == 16 && bits >= kGameAddressFirst && bits <= kGameAddressLast) {
    value = static_cast<int32_t>(TranslateAddress(bits));
  }
  result = IntegerValue(value);
  return kLiteral;
}

bool IsCharConstant(const char* start, const char* end) {
  return end - start >= 2 && *start == '\'' && ClosingQuote(start) == end - 1;
}

bool ReadCharConstant(const char* start, const char* end, ScriptValue& result) {
  const char* close = end - 1;
  uint32_t value = 0;
  int count = 0;
  for (const char* p = start + 1; p < close;) {
    // Four characters fill the 32 bits, so a fifth is refused before it can shift the first one
    // out. An escape counts as one character.
    if (count == kMaxCharConstant) {
      ReportScriptError("character constant too long", start);
      return false;
    }
    char c = *p++;
    if (c == '\\') {
      char escape = *p;
      switch (escape) {
        case '"': c = 34; break;
        case '\'': c = 39; break;
        case '0': c = 0; break;
        case '?': c = 63; break;
        case '\\': c = 92; break;
        case 'a': c = 7; break;
        case 'b': c = 8; break;
        case 'f': c = 12; break;
        case 'n': c = 10; break;
        case 'r': c = 13; break;
        case 't': c = 9; break;
        case 'v': c = 11; break;
        case 'x': {
          // The constant ends with the hex number; the rest up to the
          // closing quote is ignored.
          uint32_t hex = 0;
          for (const char* h = p + 1; h < close && IsHexDigit(*h); ++h) {
            hex = (hex << 4) | static_cast<uint32_t>(DigitValue(*h));
          }
          // Only the low byte of the number counts, so \x142 equals \x42. The int8_t cast extends
          // the sign: a byte of 128 or more sets all the bits above it, over earlier characters
          // too, so 'A\xFF' is -1.
          value = (value << 8) | static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(hex & 0xFF)));
          result = IntegerValue(static_cast<int32_t>(value));
          return true;
        }
        default:
          ReportScriptError("unrecognized character escape sequence", p);
          return false;
      }
      ++p;
    }
    value = (value << 8) | static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    ++count;
  }
  result = IntegerValue(static_cast<int32_t>(value));
  return true;
}
