// The reverse map of the pointers a capture holds: every aligned word whose
// value is an address inside user memory, found by the address it points
// to. It is built in two passes over the capture, a count and a fill of
// buckets of 256 addresses each, and keeps only the offsets of the words,
// so it keeps at most the capture's size and 448 KiB (a capture all of
// pointers), and while it is built twice that; mostly far less. The values
// are read back from the capture.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "capture_files.h"

namespace jxqcapture {

constexpr int kPointerBucketShift = 8;  // 256 addresses a bucket: the counts stay in the core's cache

struct PointerMap {
  const uint8_t* capture = nullptr;
  std::vector<uint32_t> bucketStart;  // bucket b's words are sources[bucketStart[b] .. bucketStart[b + 1])
  std::vector<uint32_t> sources;      // capture offsets of the pointer words, by bucket, ascending within one
};

void BuildPointerMap(const uint8_t* capture, PointerMap* map);

// The 32-bit little-endian word at a capture offset.
inline uint32_t CaptureWord(const uint8_t* capture, uint32_t offset) {
  uint32_t word;
  std::memcpy(&word, capture + offset, sizeof word);
  return word;
}

inline bool InUserMemory(uint32_t address) { return address - kUserMemoryStart < kCaptureSize; }

// Calls visit(source offset, value) for every pointer word of the map whose
// value lies from low to high (console addresses, inside user memory).
template <class Visit>
void ForEachPointerInto(const PointerMap& map, uint32_t low, uint32_t high, Visit visit) {
  const uint32_t first = (low - kUserMemoryStart) >> kPointerBucketShift;
  const uint32_t last = (high - kUserMemoryStart) >> kPointerBucketShift;
  for (uint32_t i = map.bucketStart[first]; i < map.bucketStart[last + 1]; ++i) {
    const uint32_t source = map.sources[i];
    const uint32_t value = CaptureWord(map.capture, source);
    if (value >= low && value <= high) visit(source, value);
  }
}

}  // namespace jxqcapture
