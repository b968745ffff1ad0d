// The table of values that the plug-in's double-precision routines are run
// on, once by the host build and once by the console-flag build on an
// emulated console processor. Every result is written as exact bits or as
// the text the plug-in makes, one line per value, so the two outputs must be
// equal byte for byte.
#pragma once

#include <cstdint>

// Console memory the cases use: game RAM (records of their own in user
// memory), the display buffer and its uncached mirror, where the overlay
// draws. The program that runs the table maps them.
constexpr uint32_t kCaseRamStart = 0x08000000;
constexpr uint32_t kCaseRamEnd = 0x0A000000;
constexpr uint32_t kCaseVramStart = 0x04000000;
constexpr uint32_t kCaseVramEnd = 0x04200000;
constexpr uint32_t kCaseVramMirror = 0x44000000;

// Runs every case; the plug-in's globals are set up here, console memory
// must be mapped and zero. Returns the number of lines written.
int RunDoubleCases();

// Provided by the program that runs the table: takes one zero-terminated
// line without its line feed.
void WriteCaseLine(const char* line);
