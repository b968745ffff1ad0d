// Scanning cheat text: the character classes of the script language, the
// keyword rule, quoted text and the name hash. The interpreter works on the
// text itself, so every scanner shares these few pieces.
#pragma once

#include <cstdint>

// Character classes, one bit each, looked up by the 8-bit character.
enum ScriptCharClass : uint8_t {
  kCharBlank = 1,      // tab, line feed, carriage return, space
  kCharNameStart = 2,  // A-Z, a-z, underscore
  kCharName = 4,       // name start characters and 0-9
  kCharHexDigit = 8,   // 0-9, A-F, a-f
  kCharDigit = 16,     // 0-9
};

struct ScriptCharTable {
  uint8_t classes[256];
  constexpr ScriptCharTable() : classes() {
    for (int c = 0; c < 256; ++c) {
      bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      bool digit = c >= '0' && c <= '9';
      uint8_t bits = 0;
      if (c == 9 || c == 10 || c == 13 || c == 32) bits |= kCharBlank;
      if (letter || c == '_') bits |= kCharNameStart | kCharName;
      if (digit) bits |= kCharName | kCharHexDigit | kCharDigit;
      if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) bits |= kCharHexDigit;
      classes[c] = bits;
    }
  }
};
inline constexpr ScriptCharTable kScriptChars;

inline bool HasClass(char c, uint8_t classes) {
  return (kScriptChars.classes[static_cast<uint8_t>(c)] & classes) != 0;
}
inline bool IsBlank(char c) { return HasClass(c, kCharBlank); }
inline bool IsNameStart(char c) { return HasClass(c, kCharNameStart); }
inline bool IsNameChar(char c) { return HasClass(c, kCharName); }
inline bool IsHexDigit(char c) { return HasClass(c, kCharHexDigit); }
inline bool IsDigit(char c) { return HasClass(c, kCharDigit); }

inline const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// The keyword rule: the text at cursor begins with keyword and the character
// after it is not a name start character (a digit may follow). On a match
// the cursor moves past the keyword and the blanks behind it.
bool MatchKeyword(const char*& cursor, const char* keyword);

// p stands on a double or single quote: the quote that closes it, backslash
// escapes honoured, or the terminating zero when the text ends first.
const char* ClosingQuote(const char* p);
// The position just after the quoted text that starts at p.
inline const char* SkipQuoted(const char* p) {
  const char* close = ClosingQuote(p);
  return *close ? close + 1 : close;
}

// Walks text at parenthesis depth 0, the one scan that statements, splits,
// '?' and argument lists all share: quoted text is skipped whole, and '('
// and ')' count depth. The walk ends at end, or at the terminating zero when
// end is null.
struct TopLevelScan {
  const char* p;    // where the walk goes on
  const char* end;  // null: up to the terminating zero
  int depth;        // parentheses open at p
};

// The next character at depth 0 outside quotes (an unmatched ')' included,
// a '(' not), or null once the walk has ended.
inline const char* NextTopLevel(TopLevelScan& scan) {
  while ((scan.end == nullptr || scan.p < scan.end) && *scan.p) {
    const char* at = scan.p;
    char c = *at;
    if (c == '"' || c == '\'') {
      scan.p = SkipQuoted(at);
      continue;
    }
    ++scan.p;
    if (c == '(') {
      ++scan.depth;
    } else if (c == ')' && scan.depth > 0) {
      --scan.depth;
    } else if (scan.depth == 0) {
      return at;
    }
  }
  return nullptr;
}

// The first character of stops at depth 0 from p, or the terminating zero.
const char* ScanToAny(const char* p, const char* stops);

// The 32-bit key of a name: acc = acc * 65599 + character (signed 8-bit),
// modulo 2^32. Keys variables and built-in names alike.
constexpr uint32_t NameHash(const char* start, const char* end) {
  uint32_t hash = 0;
  for (const char* p = start; p < end; ++p) hash = hash * 65599u + static_cast<uint32_t>(static_cast<int8_t>(*p));
  return hash;
}
constexpr uint32_t NameHash(const char* name) {
  const char* end = name;
  while (*end) ++end;
  return NameHash(name, end);
}
