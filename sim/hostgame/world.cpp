#include "world.h"

#include <cmath>
#include <cstring>

#include "console/console.h"
#include "layout.h"
#include "memory_map.h"
#include "objects.h"
#include "state.h"
#include "vec.h"
#include "vehicles.h"

namespace hostgame {
namespace {

struct CheatCode {
  char sequence[8];  // with its terminating zero
  uint32_t modelWord;
};

constexpr CheatCode kSpawnCodes[] = {
    {"R1L2D1U", kRhinoModel},
    {"1T1TRUD", kTrashmasterModel},
};

// The player's place: the vehicle's when driving, the player's own on foot.
uint32_t MovingRecord() {
  uint32_t v = sim::Peek32(At(kPlayerVehicleSlot));
  return v != 0 ? v : PlayerRecord();
}

}  // namespace

void UpdateFrameStep() {
  sim::PokeFloat(At(kFrameStep), sim::PeekFloat(At(kTimeScale)) * kNominalFrameStep);
  sim::Poke32(At(kDebugViewStart), sim::Peek32(At(kDebugViewStart)) + 1);
}

void RunClock() {
  Game.clockHundredths += sim::PeekFloat(At(kFrameStep));
  while (Game.clockHundredths >= 100.0f) {
    Game.clockHundredths -= 100.0f;
    uint8_t minute = static_cast<uint8_t>(sim::Peek8(At(kClockMinute)) + 1);
    uint8_t hour = sim::Peek8(At(kClockHour));
    if (minute >= 60) {
      minute = 0;
      hour = static_cast<uint8_t>((hour + 1) % 24);
    }
    sim::Poke8(At(kClockMinute), minute);
    sim::Poke8(At(kClockHour), hour);
  }
}

void UpdateDistrict() {
  Vec3 at = ReadVec(MovingRecord() + kPosition);
  int column = static_cast<int>(std::floor((at.x + 2000.0f) / kDistrictSize));
  int row = static_cast<int>(std::floor((at.y + 2000.0f) / kDistrictSize));
  sim::Poke32(At(kAreaWord), static_cast<uint32_t>(1 + column + 8 * row));
}

void ApplyCheatSequence() {
  char entered[8];
  for (uint32_t i = 0; i < 8; ++i) entered[i] = static_cast<char>(sim::Peek8(At(kCheatSequence) + i));
  for (const CheatCode& code : kSpawnCodes) {
    if (std::memcmp(entered, code.sequence, 8) != 0) continue;
    uint32_t mover = MovingRecord();
    Vec3 forward = ReadVec(PlayerRecord() + kForward);
    Vec3 at = ReadVec(mover + kPosition) + forward * 6.0f;
    SpawnVehicle(static_cast<int16_t>(sim::Peek16(At(code.modelWord))), at, forward);
    for (uint32_t i = 0; i < 8; ++i) sim::Poke8(At(kCheatSequence) + i, 0);
  }
}

}  // namespace hostgame
