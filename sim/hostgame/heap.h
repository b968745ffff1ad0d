// Where the game's allocated records lie in one boot. Without a seed they
// stand at the fixed places of layout.h, the same in every boot. A seed
// stands for a boot in which the game allocated in another order: the
// records, and free gaps between them, are laid out afresh from
// kSeededHeapStart, so a record's address differs from one seed to the next
// while the game's fixed data still leads to it through its pointer slots.
#pragma once

#include <cstdint>

namespace hostgame {

struct HeapLayout {
  uint32_t player;
  uint32_t vehiclePool;  // kVehicleSlots records side by side
  uint32_t mission;
  uint32_t garage;
};

// The layout of a boot of `build` with `seed` (0: no seed, the fixed places).
HeapLayout PlanHeap(int build, uint32_t seed);

// The bytes a boot clears before it makes the records: the fixed heap
// without a seed, the seeded area with one.
void HeapExtent(int build, uint32_t seed, uint32_t* start, uint32_t* end);

}  // namespace hostgame
