// What a search prints: the match count, then one line per listed match
// with its address as the console shows it and its value in every capture.
#pragma once

#include <cstdio>
#include <string>

#include "capture_files.h"
#include "scan_types.h"
#include "search_engine.h"

namespace jxqcapture {

// The address of a capture offset as the console's PrintAddress shows it:
// its build-1 form when the captures were taken in build 2.
std::string ShownAddress(uint32_t offset, int build);
// The build-1 form of a console address of the given build, and the other way.
uint32_t Build1Address(uint32_t address, int build);
uint32_t RunningAddress(uint32_t build1Address, int build);

// The element of the type at offset in a capture, as text: decimal for
// integers, the shortest text that reads back as the same float for floats.
std::string ValueText(const uint8_t* capture, uint32_t offset, const ScanType& type);

// "N matches", with how many are listed when not all are.
std::string CountLine(const SearchResult& result);

// A table (count line, header, rows) or CSV (header and rows only).
void PrintMatches(const CaptureSet& captures, const ScanType& type, int build, const SearchResult& result,
                  bool csv, std::FILE* out);

}  // namespace jxqcapture
