// Reading the numbers and the type of a command line, with the message a
// user needs when one is wrong.
#pragma once

#include <cstdint>
#include <string>

#include "scan_types.h"

namespace jxqcapture {

constexpr int kBadInput = 2;  // the exit code for a command line or file that cannot be used

// A decimal count from low to high.
bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t* value);
// A game address in hexadecimal, with or without "0x", inside user memory
// (0x08400000 to 0x09FFFFFF).
bool ParseUserAddress(const std::string& text, uint32_t* address, std::string* error);
bool ParseScanType(const std::string& text, const ScanType** type, std::string* error);

}  // namespace jxqcapture
