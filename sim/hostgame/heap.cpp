#include "heap.h"

#include "layout.h"

namespace hostgame {
namespace {

constexpr int kRecords = 4;
constexpr uint32_t kGapUnit = 0x40;   // the allocator's granule
constexpr uint32_t kMaxGapUnits = 0x200;  // up to 32 KiB free before a record

// A small generator that gives the same sequence for the same seed on every host.
uint32_t NextRandom(uint32_t* state) {
  uint32_t x = *state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  *state = x;
  return x;
}

}  // namespace

HeapLayout PlanHeap(int build, uint32_t seed) {
  const int b = build - 1;
  if (seed == 0) return HeapLayout{kPlayerObject[b], kVehiclePool[b], kMissionObject[b], kGarageObject[b]};
  // The records in a shuffled order, each after a gap; the sizes add up to
  // far less than the seeded area, so every layout fits.
  HeapLayout layout{};
  const uint32_t sizes[kRecords] = {kPlayerRecordSize, kVehicleSlots * kVehicleRecordSize, kMissionRecordSize,
                                    kGarageRecordSize};
  uint32_t* fields[kRecords] = {&layout.player, &layout.vehiclePool, &layout.mission, &layout.garage};
  int order[kRecords] = {0, 1, 2, 3};
  uint32_t state = seed * 2654435761u ^ 0x9E3779B9u;
  if (state == 0) state = 1;  // xorshift stays at zero for ever
  for (int i = kRecords - 1; i > 0; --i) {
    const int j = static_cast<int>(NextRandom(&state) % static_cast<uint32_t>(i + 1));
    const int t = order[i];
    order[i] = order[j];
    order[j] = t;
  }
  uint32_t at = kSeededHeapStart;
  for (int i = 0; i < kRecords; ++i) {
    at += (NextRandom(&state) % kMaxGapUnits) * kGapUnit;
    *fields[order[i]] = at;
    at += (sizes[order[i]] + kGapUnit - 1) / kGapUnit * kGapUnit;
  }
  return layout;
}

void HeapExtent(int build, uint32_t seed, uint32_t* start, uint32_t* end) {
  const int b = build - 1;
  if (seed == 0) {
    *start = kPlayerObject[b];
    *end = kGarageObject[b] + kGarageRecordSize;
    return;
  }
  *start = kSeededHeapStart;
  *end = kSeededHeapEnd;
}

}  // namespace hostgame
