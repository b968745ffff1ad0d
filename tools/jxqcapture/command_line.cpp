/*
 * Converts whole command-line words to numbers and scan types, returning false on a bad one;
 * ParseCount leaves the message to its caller, the other two write it.
 */
#include "command_line.h"

#include <cerrno>
#include <cstdlib>

#include "capture_files.h"

namespace jxqcapture {

bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t* value) {
  // strtoll itself would accept a sign or a leading space.
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != 0 || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

bool ParseUserAddress(const std::string& text, uint32_t* address, std::string* error) {
  const size_t digits = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? 2 : 0;
  const std::string hex = text.substr(digits);
  errno = 0;
  char* end = nullptr;
  // strtoull would wrap "-1" round to a huge number, so a signed word skips it and leaves end
  // null, which the next check refuses.
  const unsigned long long parsed = hex.empty() || hex[0] == '-' || hex[0] == '+' ? 0 : std::strtoull(hex.c_str(), &end, 16);
  if (hex.empty() || end == nullptr || *end != 0 || errno != 0) {
    *error = "'" + text + "' is no address; write it in hexadecimal, as in 08BB3B60";
    return false;
  }
  // Compared in 64 bits before narrowing, so 108BB3B60 is refused, not cut down to 08BB3B60.
  if (parsed < kUserMemoryStart || parsed > kUserMemoryEnd) {
    *error = "the address " + text + " is outside user memory (08400000 to 09FFFFFF)";
    return false;
  }
  *address = static_cast<uint32_t>(parsed);
  return true;
}

bool ParseScanType(const std::string& text, const ScanType** type, std::string* error) {
  *type = FindScanType(text.c_str());
  if (*type != nullptr) return true;
  *error = "unknown type '" + text + "'; use " + ScanTypeNames();
  return false;
}

}  // namespace jxqcapture
