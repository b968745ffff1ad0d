#include "script/script_text.h"

bool MatchKeyword(const char*& cursor, const char* keyword) {
  const char* p = cursor;
  for (; *keyword; ++keyword, ++p) {
    if (*p != *keyword) return false;
  }
  if (IsNameStart(*p)) return false;
  cursor = SkipBlanks(p);
  return true;
}

const char* ClosingQuote(const char* p) {
  char quote = *p++;
  while (*p && *p != quote) {
    if (*p == '\\' && p[1]) ++p;
    ++p;
  }
  return p;
}

const char* ScanToAny(const char* p, const char* stops) {
  int depth = 0;
  for (;;) {
    char c = *p;
    if (c == 0) return p;
    if (c == '"' || c == '\'') {
      p = SkipQuoted(p);
      continue;
    }
    if (depth == 0) {
      for (const char* s = stops; *s; ++s) {
        if (*s == c) return p;
      }
    }
    if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    }
    ++p;
  }
}
