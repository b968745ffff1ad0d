// Script errors: the message and the text around the failing position, as a
// two-line text with an upward triangle under the error.
#pragma once

// "message: excerpt" (cut at 58 characters), a line feed, then spaces up to
// the error's column and glyph 133. Each report replaces the previous one.
constexpr int kScriptErrorTextSize = 160;
extern char ScriptErrorText[kScriptErrorTextSize];

// The position of the last report, for tools that show the error's line
// and column in the file; null until the first report.
extern const char* ScriptErrorPosition;

// Records the error at position, a character of CheatText, and makes the
// current run fail (callers return their failure after it).
void ReportScriptError(const char* message, const char* position);
