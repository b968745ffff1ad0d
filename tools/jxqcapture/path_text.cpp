/*
 * Writes a pointer path as a start address followed by one hexadecimal +offset per hop, and reads
 * that form back. PathText passes a build on for showing the start, while ParsePathText stores the
 * start as typed.
 */
#include "path_text.h"

#include <cstdio>

#include "command_line.h"
#include "search_report.h"

namespace jxqcapture {

std::string PathText(const PointerPath& path, int build) {
  std::string text = ShownAddress(path.start - kUserMemoryStart, build);
  char offset[16];
  for (int hop = 0; hop < path.depth; ++hop) {
    std::snprintf(offset, sizeof offset, "+%X", path.offsets[hop]);
    text += offset;
  }
  return text;
}

bool ParsePathText(const std::string& text, PointerPath* path, std::string* error) {
  const std::string wrong = "'" + text + "' is no pointer path; write it as pointers lists it, as in 08BC0108+18";
  std::vector<std::string> parts;
  // "08BC0108+18+4" gives three parts. Two plus signs in a row give an empty part, which ParseHex
  // refuses later.
  for (size_t at = 0;;) {
    const size_t plus = text.find('+', at);
    parts.push_back(text.substr(at, plus == std::string::npos ? std::string::npos : plus - at));
    if (plus == std::string::npos) break;
    at = plus + 1;
  }
  // Checked before the loop below stores one offset per part after the start.
  if (parts.size() < 2 || parts.size() > kMaxPathDepth + 1) {
    *error = wrong + " (a start and 1 to 4 offsets)";
    return false;
  }
  if (!ParseUserAddress(parts[0], &path->start, error)) return false;
  if (path->start % 4 != 0) {
    *error = "the path's start " + parts[0] + " is not a multiple of 4, so it holds no pointer";
    return false;
  }
  path->depth = static_cast<int>(parts.size() - 1);
  for (int hop = 0; hop < path->depth; ++hop) {
    if (!ParseHex(parts[hop + 1], kMaxPathOffset, &path->offsets[hop])) {
      *error = wrong + " (each offset hexadecimal, 0 to 10000)";
      return false;
    }
  }
  return true;
}

}  // namespace jxqcapture
