// The string list of the installer's toolkit: a text file as one entry
// per line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

using StringList = std::vector<std::string>;

// Splits text into lines. A line ends at CR LF, at LF or at CR; a last line
// without an ending is kept, and nothing follows a final ending.
void SplitLines(const char* text, size_t length, StringList& lines);
// Every line, the last one included, followed by CR LF.
std::string JoinLines(const StringList& lines);

bool LoadStringList(StringList& lines, const std::string& path);
// Writes the lines to a temporary file beside path and renames it over
// path, so that an interruption leaves either the old file or the new one,
// never a part of it. On failure the temporary file is removed.
bool SaveStringList(const StringList& lines, const std::string& path);
// The temporary file SaveStringList writes before the rename.
std::string TemporaryPathFor(const std::string& path);
