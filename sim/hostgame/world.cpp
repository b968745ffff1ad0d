#include "world.h"

#include <cmath>
#include <cstring>

#include "console/console.h"
#include "core/float_to_integer.h"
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

constexpr float kDayHundredths = 24.0f * 60.0f * 100.0f;

void AdvanceClockMinute() {
  uint8_t minute = static_cast<uint8_t>(sim::Peek8(At(kClockMinute)) + 1);
  uint8_t hour = sim::Peek8(At(kClockHour));
  if (minute >= 60) {
    minute = 0;
    hour = static_cast<uint8_t>((hour + 1) % 24);
  }
  sim::Poke8(At(kClockMinute), minute);
  sim::Poke8(At(kClockHour), hour);
}

}  // namespace

void UpdateFrameStep() {
  sim::PokeFloat(At(kFrameStep), sim::PeekFloat(At(kTimeScale)) * kNominalFrameStep);
  sim::Poke32(At(kDebugViewStart), sim::Peek32(At(kDebugViewStart)) + 1);
}

void RunClock() {
  float step = sim::PeekFloat(At(kFrameStep));
  if (!(step > 0.0f)) return;  // no time passes: NaN, zero or a negative step
  // A cheat can make one frame's step any float. A day's worth of minutes
  // turns the clock round to where it was, so whole days are dropped, and
  // a frame advances the clock by less than one day minute by minute.
  float hundredths = Game.clockHundredths + step;
  if (hundredths >= kDayHundredths) hundredths = std::fmod(hundredths, kDayHundredths);
  if (!(hundredths == hundredths)) hundredths = 0.0f;  // fmod of infinity
  int32_t minutes = TruncateToInteger(hundredths / 100.0f);
  Game.clockHundredths = hundredths - static_cast<float>(minutes) * 100.0f;
  for (int32_t i = 0; i < minutes; ++i) AdvanceClockMinute();
}

void UpdateDistrict() {
  Vec3 at = ReadVec(MovingRecord() + kPosition);
  // Wherever a cheat puts the player (infinity, NaN), the word is defined:
  // the squares saturate and the sum wraps as the game's 32-bit word does.
  uint32_t column = static_cast<uint32_t>(TruncateToInteger(std::floor((at.x + 2000.0f) / kDistrictSize)));
  uint32_t row = static_cast<uint32_t>(TruncateToInteger(std::floor((at.y + 2000.0f) / kDistrictSize)));
  sim::Poke32(At(kAreaWord), 1u + column + 8u * row);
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
