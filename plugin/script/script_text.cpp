/*
 * Matches keywords and finds where quoted text and statement pieces end, for an interpreter that
 * works on the raw text.
 */
#include "script/script_text.h"

bool MatchKeyword(const char*& cursor, const char* keyword) {
  const char* p = cursor;
  for (; *keyword; ++keyword, ++p) {
    if (*p != *keyword) return false;
  }
  // "breakbreak" fails against "break" here, cursor unmoved, and so reaches its own test.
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
  TopLevelScan scan = {p, nullptr, 0};
  while (const char* at = NextTopLevel(scan)) {
    for (const char* s = stops; *s; ++s) {
      if (*s == *at) return at;
    }
  }
  return scan.p;
}
