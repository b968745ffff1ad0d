#include "pointer_map.h"

#include <memory>

namespace jxqcapture {
namespace {

constexpr uint32_t kBuckets = kCaptureSize >> kPointerBucketShift;

}  // namespace

void BuildPointerMap(const uint8_t* capture, PointerMap* map) {
  map->capture = capture;
  // The first pass counts the pointers of each bucket, one bucket ahead so
  // that the running sum turns the counts into each bucket's first index in
  // place, and notes the pointers' offsets in capture order; the second
  // goes over those alone, not over the whole capture again.
  map->bucketStart.assign(kBuckets + 2, 0);
  uint32_t* start = map->bucketStart.data();
  std::unique_ptr<uint32_t[]> found(new uint32_t[kCaptureSize / 4]);  // only the part written is touched
  uint32_t count = 0;
  for (uint32_t offset = 0; offset < kCaptureSize; offset += 4) {
    const uint32_t index = CaptureWord(capture, offset) - kUserMemoryStart;
    if (index < kCaptureSize) {
      ++start[(index >> kPointerBucketShift) + 2];
      found[count++] = offset;
    }
  }
  for (uint32_t b = 2; b < kBuckets + 2; ++b) start[b] += start[b - 1];
  map->sources.resize(count);
  uint32_t* sources = map->sources.data();
  // Each word goes to its bucket's next place, advancing bucketStart[b + 1]
  // from bucket b's first index to its end, which is bucket b + 1's start.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t index = CaptureWord(capture, found[i]) - kUserMemoryStart;
    sources[start[(index >> kPointerBucketShift) + 1]++] = found[i];
  }
}

}  // namespace jxqcapture
