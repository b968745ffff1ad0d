// The installer's own executable file: the program image, then the module
// file byte for byte, then a 10-byte version text padded with spaces.
// The module's first byte is the end of the program image, found from the
// image's own section table, so no length is kept by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kTrailerSize = 10;
// The start of the file that is read to find the program image's end; the
// image's headers and section table lie within it.
constexpr size_t kImageHeadSize = 4096;

enum class LayoutFault : uint8_t {
  kNone,
  kNotProgramImage,  // the file does not start with a readable program image
  kNoModule,         // the file ends before a module and a trailer could follow the image
  kNoTrailer,        // the last 10 bytes are not a version text
};

struct ExecutableLayout {
  int64_t moduleOffset;  // first byte of the module: the program image's end
  int64_t moduleSize;    // the module's bytes, the trailer not included
  std::string version;   // the trailer without its padding
};

// The end of the program image whose headers start head: the furthest end
// of a section's data in the file. 0 when head holds no such image.
int64_t ProgramImageEnd(const uint8_t* head, size_t headLength);

// The version in a trailer: leading and trailing spaces and control
// characters removed. False when what remains is empty or not printable
// text.
bool TrailerVersion(const uint8_t* trailer, std::string& version);

// head: the file's first bytes (up to kImageHeadSize); trailer: its last
// kTrailerSize bytes, or null when the file is shorter.
LayoutFault ReadExecutableLayout(const uint8_t* head, size_t headLength, int64_t fileSize,
                                 const uint8_t* trailer, ExecutableLayout& layout);

// The message the installer shows when it refuses its own executable.
const char* LayoutFaultText(LayoutFault fault);
