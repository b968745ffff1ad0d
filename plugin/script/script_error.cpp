/*
 * Formats a script error as two lines, with a marker under the failing character, and keeps the
 * position for later use.
 */
#include "script/script_error.h"

#include "script/user_cheats.h"

char ScriptErrorText[kScriptErrorTextSize];
const char* ScriptErrorPosition;

namespace {
constexpr int kExcerptLookBack = 17;  // characters shown before the error
constexpr int kFirstLineMax = 58;     // the first line fits the text grid
constexpr char kErrorMarker = static_cast<char>(133);
}  // namespace

void ReportScriptError(const char* message, const char* position) {
  ScriptErrorPosition = position;
  const char* excerpt = position;
  // A position outside CheatText gets no look-back, as the bytes before it need not be script
  // text.
  const char* textStart = InCheatText(position) ? CheatText : position;
  for (int back = 0; back < kExcerptLookBack && excerpt > textStart && excerpt[-1] != '\n'; ++back) --excerpt;

  int length = 0;
  auto put = [&length](char c, int limit) {
    if (length < limit) ScriptErrorText[length++] = c;
  };
  for (const char* m = message; *m; ++m) put(*m, kFirstLineMax);
  put(':', kFirstLineMax);
  put(' ', kFirstLineMax);
  for (const char* e = excerpt; *e && *e != '\n'; ++e) put(*e, kFirstLineMax);

  const int limit = kScriptErrorTextSize - 1;
  put('\n', limit);
  int column = 0;
  for (const char* m = message; *m; ++m) ++column;
  // The 2 covers the colon and space: "division by zero" (16) with 5 excerpt characters before the
  // error gives 23 spaces.
  column += 2 + static_cast<int>(position - excerpt);
  // Padding stops one short of the limit, so the marker still fits after a long message.
  for (int i = 0; i < column; ++i) put(' ', limit - 1);
  put(kErrorMarker, limit);
  ScriptErrorText[length] = 0;
}
