// Reading the numbers and the type of a command line, with the message a
// user needs when one is wrong.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "scan_types.h"

namespace jxqcapture {

constexpr int kBadInput = 2;  // the exit code for a command line or file that cannot be used

// Prints "jxqcapture: " and why, on one line; returns kBadInput.
int Refuse(std::FILE* err, const std::string& why);

// A decimal count from low to high.
bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t* value);
// A game address in hexadecimal, with or without "0x", inside user memory
// (0x08400000 to 0x09FFFFFF).
bool ParseUserAddress(const std::string& text, uint32_t* address, std::string* error);
// A hexadecimal number, with or without "0x", from 0 to high.
bool ParseHex(const std::string& text, uint32_t high, uint32_t* value);
// The options search and pointers share, each false with the message for
// its value: --build 1|2, --limit N|all (all: UINT64_MAX), --jobs 1..1024.
bool ParseBuildOption(const std::string& value, int* build, std::string* error);
bool ParseLimitOption(const std::string& value, const char* listed, uint64_t* limit, std::string* error);
bool ParseJobsOption(const std::string& value, int* threads, std::string* error);
bool ParseScanType(const std::string& text, const ScanType** type, std::string* error);

}  // namespace jxqcapture
