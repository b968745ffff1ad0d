#include "pointer_map.h"

#include <cstring>

namespace jxqcapture {
namespace {

constexpr uint32_t kBuckets = kCaptureSize >> kPointerBucketShift;

}  // namespace

uint32_t CaptureWord(const uint8_t* capture, uint32_t offset) {
  uint32_t word;
  std::memcpy(&word, capture + offset, sizeof word);
  return word;
}

void BuildPointerMap(const uint8_t* capture, PointerMap* map) {
  map->capture = capture;
  // Counted one bucket ahead, so that the running sum turns the counts into
  // each bucket's first index in place.
  map->bucketStart.assign(kBuckets + 2, 0);
  uint32_t* start = map->bucketStart.data();
  for (uint32_t offset = 0; offset < kCaptureSize; offset += 4) {
    const uint32_t index = CaptureWord(capture, offset) - kUserMemoryStart;
    if (index < kCaptureSize) ++start[(index >> kPointerBucketShift) + 2];
  }
  for (uint32_t b = 2; b < kBuckets + 2; ++b) start[b] += start[b - 1];
  map->sources.resize(start[kBuckets + 1]);
  uint32_t* sources = map->sources.data();
  // Each word goes to its bucket's next place, advancing bucketStart[b + 1]
  // from bucket b's first index to its end, which is bucket b + 1's start.
  for (uint32_t offset = 0; offset < kCaptureSize; offset += 4) {
    const uint32_t index = CaptureWord(capture, offset) - kUserMemoryStart;
    if (index < kCaptureSize) sources[start[(index >> kPointerBucketShift) + 1]++] = offset;
  }
}

}  // namespace jxqcapture
