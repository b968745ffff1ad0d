/*
 * Turns single words of a command line into checked numbers, addresses and types. ParseCount and
 * ParseHex only report false, and their callers word the message; the other parsers fill in the
 * error themselves, ready for Refuse to print. The numeric parsers write their result only after
 * every check has passed, so a caller's default survives a failure.
 */
#include "command_line.h"

#include <cerrno>
#include <cstdlib>

#include "capture_files.h"

namespace jxqcapture {

int Refuse(std::FILE* err, const std::string& why) {
  std::fprintf(err, "jxqcapture: %s\n", why.c_str());
  return kBadInput;
}

bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t* value) {
  // strtoll would accept a sign or a leading space, so "+5" and " 5" are turned away first.
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
  // strtoll sets errno on overflow but never clears it, so an old error would look like a new one.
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
  // strtoull would wrap a negative number to a large positive one. A sign therefore skips the
  // call, which leaves end null for the check below to refuse.
  const unsigned long long parsed = hex.empty() || hex[0] == '-' || hex[0] == '+' ? 0 : std::strtoull(hex.c_str(), &end, 16);
  if (hex.empty() || end == nullptr || *end != 0 || errno != 0) {
    *error = "'" + text + "' is no address; write it in hexadecimal, as in 08BB3B60";
    return false;
  }
  // Compared before narrowing to 32 bits, so 108400000 is refused and not cut down to 08400000.
  if (parsed < kUserMemoryStart || parsed > kUserMemoryEnd) {
    *error = "the address " + text + " is outside user memory (08400000 to 09FFFFFF)";
    return false;
  }
  *address = static_cast<uint32_t>(parsed);
  return true;
}

bool ParseHex(const std::string& text, uint32_t high, uint32_t* value) {
  const size_t digits = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? 2 : 0;
  const std::string hex = text.substr(digits);
  // At most eight digits fit in 32 bits, so the conversion can't overflow; leading zeros count
  // towards the eight.
  if (hex.empty() || hex.size() > 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long parsed = std::strtoul(hex.c_str(), nullptr, 16);
  if (parsed > high) return false;
  *value = static_cast<uint32_t>(parsed);
  return true;
}

bool ParseBuildOption(const std::string& value, int* build, std::string* error) {
  int64_t number = 0;
  if (!ParseCount(value, 1, 2, &number)) {
    *error = "--build takes 1 or 2";
    return false;
  }
  *build = static_cast<int>(number);
  return true;
}

bool ParseLimitOption(const std::string& value, const char* listed, uint64_t* limit, std::string* error) {
  int64_t number = 0;
  // UINT64_MAX lies above the highest number accepted below, so "all" can't be confused with a
  // typed limit.
  if (value == "all") {
    *limit = UINT64_MAX;
  } else if (ParseCount(value, 0, INT64_MAX, &number)) {
    *limit = static_cast<uint64_t>(number);
  } else {
    *error = std::string("--limit takes a number of ") + listed + ", or all";
    return false;
  }
  return true;
}

bool ParseJobsOption(const std::string& value, int* threads, std::string* error) {
  int64_t number = 0;
  if (!ParseCount(value, 1, 1024, &number)) {
    *error = "--jobs takes a number of threads from 1 to 1024";
    return false;
  }
  *threads = static_cast<int>(number);
  return true;
}

bool ParseScanType(const std::string& text, const ScanType** type, std::string* error) {
  *type = FindScanType(text.c_str());
  // On an unknown name the caller's type is already null, so its earlier default is gone.
  if (*type != nullptr) return true;
  *error = "unknown type '" + text + "'; use " + ScanTypeNames();
  return false;
}

}  // namespace jxqcapture
