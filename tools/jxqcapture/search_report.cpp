#include "search_report.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <vector>

#include "core/format.h"
#include "game/address_translation.h"
#include "game/game_version.h"

namespace jxqcapture {

std::string ShownAddress(uint32_t offset, int build) {
  // The plug-in's own translation, for the build the captures come from.
  const int running = GameVersion;
  GameVersion = build;
  char text[kHexTextSize];
  FormatHex(text, UntranslateAddress(kUserMemoryStart + offset), 8);
  GameVersion = running;
  return text;
}

std::string ValueText(const uint8_t* capture, uint32_t offset, const ScanType& type) {
  uint32_t raw = 0;
  std::memcpy(&raw, capture + offset, static_cast<size_t>(type.size));
  const int unusedBits = 32 - 8 * type.size;
  char text[32];
  switch (type.form) {
    case ValueForm::kSigned: {
      // Shift the element to the top and back to widen it with its sign.
      const int32_t value = static_cast<int32_t>(raw << unusedBits) >> unusedBits;
      return std::to_string(value);
    }
    case ValueForm::kUnsigned:
      return std::to_string(raw);
    case ValueForm::kFloat: {
      const std::to_chars_result end = std::to_chars(text, text + sizeof text, std::bit_cast<float>(raw));
      return std::string(text, end.ptr);
    }
  }
  return std::string();
}

std::string CountLine(const SearchResult& result) {
  std::string line = std::to_string(result.matchCount) + (result.matchCount == 1 ? " match" : " matches");
  if (result.offsets.size() < result.matchCount) {
    line += ", the first " + std::to_string(result.offsets.size()) + " listed";
  }
  return line;
}

void PrintMatches(const CaptureSet& captures, const ScanType& type, int build, const SearchResult& result,
                  bool csv, std::FILE* out) {
  const int columns = captures.count + 1;
  std::vector<std::string> cells;  // row by row: the header, then each match
  cells.push_back("address");
  for (int k = 1; k <= captures.count; ++k) cells.push_back("capture" + std::to_string(k));
  for (uint32_t offset : result.offsets) {
    cells.push_back(ShownAddress(offset, build));
    for (int k = 0; k < captures.count; ++k) cells.push_back(ValueText(captures.bytes[k], offset, type));
  }
  if (csv) {
    for (size_t i = 0; i < cells.size(); ++i) {
      std::fputs(cells[i].c_str(), out);
      std::fputc((i + 1) % columns == 0 ? '\n' : ',', out);
    }
    return;
  }
  std::fprintf(out, "%s\n", CountLine(result).c_str());
  if (result.offsets.empty()) return;
  std::vector<size_t> widths(static_cast<size_t>(columns), 0);
  for (size_t i = 0; i < cells.size(); ++i) widths[i % columns] = std::max(widths[i % columns], cells[i].size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const size_t column = i % columns;
    const int width = static_cast<int>(widths[column]);
    // The address stands on the left, values end under their headings.
    if (column == 0) {
      std::fprintf(out, "%-*s", width, cells[i].c_str());
    } else {
      std::fprintf(out, "  %*s", width, cells[i].c_str());
    }
    if (column + 1 == static_cast<size_t>(columns)) std::fputc('\n', out);
  }
}

}  // namespace jxqcapture
