/*
 * Turns the offsets a search kept into rows of text, reading each value back from the captures at
 * the moment it is needed. An offset becomes an address by adding the start of user memory and
 * translating it for the captures' build, which briefly changes the global GameVersion. The
 * captures must therefore stay mapped until printing ends, and nothing else may rely on
 * GameVersion meanwhile.
 */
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

namespace {

// The plug-in's own translation, for the build the captures come from.
uint32_t TranslatedFor(int build, uint32_t (*translation)(uint32_t), uint32_t address) {
  // The translation takes only an address, so the build reaches it through the global; the old
  // value is put back before returning.
  const int running = GameVersion;
  GameVersion = build;
  const uint32_t translated = translation(address);
  GameVersion = running;
  return translated;
}

}  // namespace

uint32_t Build1Address(uint32_t address, int build) { return TranslatedFor(build, UntranslateAddress, address); }
uint32_t RunningAddress(uint32_t build1Address, int build) { return TranslatedFor(build, TranslateAddress, build1Address); }

std::string ShownAddress(uint32_t offset, int build) {
  char text[kHexTextSize];
  FormatHex(text, Build1Address(kUserMemoryStart + offset, build), 8);
  return text;
}

std::string ValueText(const uint8_t* capture, uint32_t offset, const ScanType& type) {
  uint32_t raw = 0;
  // The bytes land in the low end of the zeroed word on a little-endian machine, so size must be 1
  // to 4. A signed byte 0xFE gives unusedBits 24, becomes 0xFE000000, and shifts back to -2.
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
      // to_chars writes no terminating zero, so the string is built up to end.ptr.
      const std::to_chars_result end = std::to_chars(text, text + sizeof text, std::bit_cast<float>(raw));
      return std::string(text, end.ptr);
    }
  }
  return std::string();
}

std::string CountLine(const SearchResult& result) {
  std::string line = std::to_string(result.matchCount) + (result.matchCount == 1 ? " match" : " matches");
  // With 250 matches and 100 offsets kept, the line reads "250 matches, the first 100 listed".
  if (result.offsets.size() < result.matchCount) {
    line += ", the first " + std::to_string(result.offsets.size()) + " listed";
  }
  return line;
}

void PrintMatches(const CaptureSet& captures, const ScanType& type, int build, const SearchResult& result,
                  bool csv, std::FILE* out) {
  // Rows are formatted as they are printed, so listing every match of a
  // whole capture needs no more memory than its addresses.
  if (csv) {
    std::fputs("address", out);
    for (int k = 1; k <= captures.count; ++k) std::fprintf(out, ",capture%d", k);
    std::fputc('\n', out);
    for (uint32_t offset : result.offsets) {
      std::fputs(ShownAddress(offset, build).c_str(), out);
      for (int k = 0; k < captures.count; ++k) std::fprintf(out, ",%s", ValueText(captures.bytes[k], offset, type).c_str());
      std::fputc('\n', out);
    }
    return;
  }
  std::fprintf(out, "%s\n", CountLine(result).c_str());
  // Without matches the table is the count line alone, while CSV still gets its header row.
  if (result.offsets.empty()) return;
  // Values end under their headings, each column as wide as its widest text.
  std::vector<size_t> widths(static_cast<size_t>(captures.count));
  // The widths must be known before the header is printed, so each listed value is formatted
  // twice, here and in its row.
  for (int k = 0; k < captures.count; ++k) {
    widths[k] = std::string("capture" + std::to_string(k + 1)).size();
    for (uint32_t offset : result.offsets) widths[k] = std::max(widths[k], ValueText(captures.bytes[k], offset, type).size());
  }
  std::fputs("address ", out);
  for (int k = 0; k < captures.count; ++k) std::fprintf(out, "  %*s", static_cast<int>(widths[k]), ("capture" + std::to_string(k + 1)).c_str());
  std::fputc('\n', out);
  for (uint32_t offset : result.offsets) {
    std::fputs(ShownAddress(offset, build).c_str(), out);
    for (int k = 0; k < captures.count; ++k) {
      std::fprintf(out, "  %*s", static_cast<int>(widths[k]), ValueText(captures.bytes[k], offset, type).c_str());
    }
    std::fputc('\n', out);
  }
}

}  // namespace jxqcapture
