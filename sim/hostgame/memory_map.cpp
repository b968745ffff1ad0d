#include "memory_map.h"

#include <cstring>

#include "cash.h"
#include "heap.h"
#include "console/console.h"
#include "layout.h"
#include "models.h"
#include "objects.h"
#include "state.h"
#include "vec.h"

namespace hostgame {
namespace {

constexpr int kAt = 1, kV0 = 2, kGp = 28;

uint32_t LoadUpperImmediate(int reg, uint16_t value) {  // lui reg, value
  return 0x3C000000u | (static_cast<uint32_t>(reg) << 16) | value;
}

uint32_t OrImmediate(int reg, int source, uint16_t value) {  // ori reg, source, value
  return 0x34000000u | (static_cast<uint32_t>(source) << 21) | (static_cast<uint32_t>(reg) << 16) | value;
}

uint32_t LoadWordGp(int reg, uint16_t offset) {  // lw reg, offset(gp)
  return 0x8C000000u | (kGp << 21) | (static_cast<uint32_t>(reg) << 16) | offset;
}
constexpr uint32_t kReturn = 0x03E00008u;  // jr ra
constexpr uint32_t kNop = 0;

uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

void WriteCode() {
  uint32_t g = FloatBits(kGravityConstant);
  sim::Poke32(At(kGravityHighInstruction), LoadUpperImmediate(kAt, static_cast<uint16_t>(g >> 16)));
  sim::Poke32(At(kGravityLowInstruction), OrImmediate(kAt, kAt, static_cast<uint16_t>(g)));
  for (uint32_t site : kBikeCheckSites) sim::Poke32(At(site), kBikeCheckWord);
  // The getters only load their pointer from the small-data section.
  const uint32_t getters[2][2] = {{kPlayerGetter, kPlayerPointerSlot}, {kVehicleGetter, kPlayerVehicleSlot}};
  for (const auto& [routine, slot] : getters) {
    sim::Poke32(At(routine), LoadWordGp(kV0, static_cast<uint16_t>(slot - kGlobalPointer)));
    sim::Poke32(At(routine) + 4, kReturn);
    sim::Poke32(At(routine) + 8, kNop);
  }
}

void WriteData() {
  sim::Poke32(At(kPlayerPointerSlot), 0);
  sim::Poke32(At(kPlayerVehicleSlot), 0);
  sim::Poke16(At(kRhinoModel), static_cast<uint16_t>(kDefaultRhinoModel));
  sim::Poke16(At(kTrashmasterModel), static_cast<uint16_t>(kDefaultTrashmasterModel));
  sim::Poke8(At(kMaxHealth), 100);
  sim::Poke8(At(kMaxArmour), 100);
  sim::Poke32(At(kWantedLevel), 0);
  sim::Poke8(At(kDisplayStateA), 1);
  sim::Poke8(At(kDisplayStateB), 0);
  sim::PokeFloat(At(kTimeScale), 1.0f);
  sim::PokeFloat(At(kFrameStep), kNominalFrameStep);
  sim::Poke8(At(kClockHour), kStartHour);
  sim::Poke8(At(kClockMinute), kStartMinute);
  sim::Poke32(At(kAreaWord), 0);
  sim::Poke32(At(kMoney), static_cast<uint32_t>(kStartMoney));
  for (uint32_t i = 0; i < 8; ++i) sim::Poke8(At(kCheatSequence) + i, 0);
  sim::PokeFloat(At(kCameraDistance), kDefaultCameraDistance);
  sim::Poke32(At(kDebugViewStart), 0);  // the game's frame counter heads its debug block
  sim::Poke32(kMarkerX, 0);
  sim::Poke32(kMarkerY, 0);
  ClearWords(At(kPlacedObjects), kPlacedObjectSlots * kObjectRecordSize);
  sim::Poke32(At(kMissionSlot), 0);
  sim::Poke32(At(kGarageSlot), 0);
  // The heap is empty until the player, the vehicles and the mission are made.
  uint32_t heapStart = 0, heapEnd = 0;
  HeapExtent(Game.build, Game.seed, &heapStart, &heapEnd);
  ClearWords(heapStart, heapEnd - heapStart);
}

// A world object record: rotation rows, position, then the object id twice.
void WriteWorldObject(int slot, uint16_t id, float x, float y, float z, float turn) {
  uint32_t r = kWorldObjectPool + static_cast<uint32_t>(slot) * kObjectRecordSize;
  ClearWords(r, kObjectRecordSize);
  float c = 1.0f - turn * turn / 2.0f, s = turn;  // small turns only
  const float rows[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 3; ++k) sim::PokeFloat(r + row * 16 + k * 4, rows[row][k]);
  }
  WriteVec(r + kPosition, Vec3{x, y, z});
  sim::PokeFloat(r + kPositionW, 1.0f);
  sim::Poke32(r + kObjectFlags, 0x00010001);  // solid, drawn
  sim::Poke16(r + kObjectId, id);
  sim::Poke16(r + kObjectIdCopy, id);
}

void CopyWorldObject(int from, int to) {
  uint32_t a = kWorldObjectPool + static_cast<uint32_t>(from) * kObjectRecordSize;
  uint32_t b = kWorldObjectPool + static_cast<uint32_t>(to) * kObjectRecordSize;
  CopyWords(b, a, kObjectRecordSize);
}

// Street furniture around the start, some of it kept twice (the game holds a
// second copy of objects it streams in), as the propagation of scripts expects.
void WriteWorldObjects() {
  ClearWords(kWorldObjectPool, kWorldObjectSlots * kObjectRecordSize);
  WriteWorldObject(0, 442, -812.0f, -1178.0f, 10.5f, 0.0f);  // blue barrel
  WriteWorldObject(1, 447, -813.5f, -1178.0f, 10.5f, 0.0f);  // red barrel
  WriteWorldObject(2, 449, -790.0f, -1170.0f, 10.5f, 0.3f);  // wood crate
  WriteWorldObject(3, 464, -795.0f, -1194.0f, 10.2f, 0.0f);  // cone
  WriteWorldObject(4, 464, -792.0f, -1194.0f, 10.2f, 0.0f);  // cone
  WriteWorldObject(5, 452, -818.0f, -1190.0f, 10.4f, 0.0f);  // trashcan
  WriteWorldObject(6, 7338, -770.0f, -1185.0f, 10.0f, 0.0f); // ramp
  WriteWorldObject(7, 451, -807.0f, -1206.0f, 12.0f, 0.0f);  // light post
  CopyWorldObject(0, 20);
  CopyWorldObject(2, 21);
  CopyWorldObject(2, 22);
  CopyWorldObject(6, 23);
}

}  // namespace

void ClearWords(uint32_t address, uint32_t size) {
  for (uint32_t i = 0; i < size; i += 4) sim::Poke32(address + i, 0);
}

void CopyWords(uint32_t to, uint32_t from, uint32_t size) {
  for (uint32_t i = 0; i < size; i += 4) sim::Poke32(to + i, sim::Peek32(from + i));
}

void LayOutMemory() {
  WriteCode();
  WriteData();
  WriteModelTable();
  WriteWorldObjects();
}

}  // namespace hostgame
