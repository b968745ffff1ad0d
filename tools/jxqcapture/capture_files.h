// Capture files as the console writes them: raw images of user memory from
// 0x08400000, exactly 0x1C00000 bytes each, named capture1.bin to
// capture10.bin at the root of the memory stick. They are mapped read-only,
// so a search touches the page cache directly and never copies them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jxqcapture {

constexpr uint32_t kUserMemoryStart = 0x08400000;
constexpr uint32_t kCaptureSize = 0x1C00000;
constexpr uint32_t kUserMemoryEnd = kUserMemoryStart + kCaptureSize - 1;  // 0x09FFFFFF
constexpr int kMaxCaptures = 10;

// The files given on the command line as captures 1..n: a file stands for
// itself, a folder for its capture1.bin, capture2.bin, ... (names matched
// without regard to case, as on the stick) up to the first number missing.
// False with a message when a file is missing, a folder holds no capture1
// or skips a number, or there are more than 10.
bool ResolveCapturePaths(const std::vector<std::string>& arguments, std::vector<std::string>* paths,
                         std::string* error);

struct CaptureSet {
  int count = 0;
  const uint8_t* bytes[kMaxCaptures] = {};  // capture k + 1 at bytes[k]
  uint32_t size = 0;                        // bytes in each
};

// Maps each file read-only after checking its size. On a failure it unmaps
// what it had mapped, so only a success needs CloseCaptures.
bool MapCaptures(const std::vector<std::string>& paths, CaptureSet* captures, std::string* error);
void CloseCaptures(CaptureSet* captures);

}  // namespace jxqcapture
