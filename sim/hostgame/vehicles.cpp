/*
 * Keeps the vehicle pool, a row of fixed-size records in console memory addressed by slot, and
 * moves it on by one frame at a time. Vehicles enter through WriteVehicle, either parked at
 * start-up or spawned later. VehiclesFrame then moves each one, lets it drive or coast if it rests
 * on the ground, and applies fire and kerb falls. State lives in the records, except for the spawn
 * ages, which sit in Game and decide which vehicle is replaced when the pool is full.
 */
#include "vehicles.h"

#include <cmath>

#include "console/console.h"
#include "core/float_to_integer.h"
#include "layout.h"
#include "memory_map.h"
#include "models.h"
#include "motion.h"
#include "objects.h"
#include "player.h"
#include "state.h"
#include "terrain.h"

namespace hostgame {
namespace {

constexpr float kAcceleration = 0.004f;  // metres per frame per frame at full throttle
constexpr float kBraking = 0.008f;
constexpr float kReverse = 0.002f;
constexpr float kRollingLoss = 0.01f;   // share of speed lost per frame
constexpr float kSteering = 0.035f;     // radians per frame at full lock and speed
constexpr float kUpsideDownDamage = 1.5f;  // health per frame

struct Parked {
  int16_t model;
  float x, y, heading;  // heading in radians, 0 = north, counter-clockwise
};

constexpr Parked kStartingVehicles[] = {
    {176, -800.0f, -1183.0f, 0.0f},     {178, -812.0f, -1192.0f, -1.5708f}, {226, -780.0f, -1200.0f, 1.5708f},
    {246, -830.0f, -1160.0f, 0.0f},     {241, -760.0f, -1210.0f, 3.1416f},  {173, -788.0f, -1150.0f, -1.5708f},
};

// With six entries this is slot 5, which holds the last entry because ParkStartingVehicles fills
// the slots in table order.
constexpr int kGarageSlotVehicle = static_cast<int>(sizeof kStartingVehicles / sizeof kStartingVehicles[0]) - 1;

int32_t StateOf(uint32_t v) { return static_cast<int32_t>(sim::Peek32(v + kVehicleState)); }
int16_t ModelOf(uint32_t v) { return static_cast<int16_t>(sim::Peek16(v + kVehicleModel)); }

void WriteVehicle(int slot, int16_t model, Vec3 at, Vec3 forward) {
  uint32_t v = VehicleRecord(slot);
  uint32_t info = ModelRecord(model);
  ClearWords(v, kVehicleRecordSize);
  // The height of the given direction is dropped, so a vehicle starts level; at.z is likewise
  // ignored below.
  forward = Normalised(Vec3{forward.x, forward.y, 0});
  WriteVec(v + kForward, forward);
  WriteVec(v + kRight, Cross(forward, Vec3{0, 0, 1}));
  WriteVec(v + kUp, Vec3{0, 0, 1});
  // The lift must be stored before the position, since VehicleRestHeight reads it back from the
  // record: 10 + 0.55 * 1.0 puts the centre at 10.55.
  sim::PokeFloat(v + kVehicleLift, 1.0f);
  WriteVec(v + kPosition, Vec3{at.x, at.y, kGroundHeight + VehicleRestHeight(v)});
  sim::PokeFloat(v + kPositionW, 1.0f);
  sim::Poke16(v + kVehicleModel, static_cast<uint16_t>(model));
  sim::PokeFloat(v + kVehicleMass, sim::PeekFloat(info + kModelMass));
  sim::PokeFloat(v + kVehicleTurnMass, sim::PeekFloat(info + kModelTurnMass));
  sim::PokeFloat(v + kVehicleGrip, IsBikeModel(model) ? 0.7f : 0.5f);
  sim::PokeFloat(v + kVehicleHealth, 1000.0f);
  sim::Poke32(v + kVehicleState, kVehicleParked);
  // A smaller age means an older vehicle, which SpawnVehicle replaces first.
  Game.vehicleAge[slot] = ++Game.spawnCounter;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The model's own masses against the record's: a vehicle made heavier
// pulls away and turns more slowly.
float HandlingFactor(uint32_t v, uint32_t recordField, uint32_t tableField) {
  uint32_t info = ModelRecord(ModelOf(v));
  float own = sim::PeekFloat(v + recordField);
  // The negated test also catches NaN, so a zero, negative or NaN mass gives the neutral factor
  // instead of reaching the division.
  if (info == 0 || !(own > 0.0f)) return 1.0f;
  // Four times the model's mass gives sqrt(1/4) = 0.5, half the pull; the clamp limits what
  // extreme masses can do.
  return Clamp(std::sqrt(sim::PeekFloat(info + tableField) / own), 0.3f, 1.5f);
}

void Drive(uint32_t v, const PadInput& in, float stepScale) {
  Vec3 forward = ReadVec(v + kForward);
  Vec3 right = ReadVec(v + kRight);
  Vec3 velocity = ReadVec(v + kVelocity);
  float speed = Dot(velocity, forward);
  float push = 0.0f;
  if (in.held & kPadCross) push += kAcceleration * HandlingFactor(v, kVehicleMass, kModelMass);
  // SQUARE brakes while the vehicle rolls forward faster than 0.02 and otherwise pushes it
  // backwards with the weaker reverse force.
  if (in.held & kPadSquare) push -= speed > 0.02f ? kBraking : kReverse;
  velocity = velocity + forward * (push * stepScale);
  // Takes away the grip's share of the sideways speed: at 0.5 half of the slide is gone after one
  // frame, at 1 all of it.
  velocity = velocity - right * (Dot(velocity, right) * Clamp(sim::PeekFloat(v + kVehicleGrip), 0.0f, 1.0f));
  // This loss also sets the top speed: with factor 1 and step 1, (0.396 + 0.004) * 0.99 = 0.396
  // metres per frame. Vertical speed is left alone.
  velocity.x *= 1.0f - kRollingLoss * stepScale;
  velocity.y *= 1.0f - kRollingLoss * stepScale;
  WriteVec(v + kVelocity, velocity);
  // Steering fades in up to 0.15 metres per frame, so a standing vehicle cannot turn, and the sign
  // swaps it over in reverse. At 0.075 and full lock the turn is 0.0175 radians per frame.
  float grip = Clamp(std::fabs(speed) / 0.15f, 0.0f, 1.0f) * (speed < 0.0f ? -1.0f : 1.0f);
  sim::PokeFloat(v + kTurnSpeed + 8, -in.steer * kSteering * grip * HandlingFactor(v, kVehicleTurnMass, kModelTurnMass));
}

// Slows a grounded vehicle that nobody drives; at step 1 it keeps 95% of its level speed and spin
// per frame, or 80% when sliding on its roof.
void Coast(uint32_t v, bool upsideDown, float stepScale) {
  Vec3 velocity = ReadVec(v + kVelocity);
  float keep = 1.0f - (upsideDown ? 0.2f : 0.05f) * stepScale;
  velocity.x *= keep;
  velocity.y *= keep;
  WriteVec(v + kVelocity, velocity);
  sim::PokeFloat(v + kTurnSpeed + 8, sim::PeekFloat(v + kTurnSpeed + 8) * keep);
}

void Explode(int slot) {
  uint32_t v = VehicleRecord(slot);
  if (PlayerVehicleSlot() == slot) ThrowPlayerOff(40.0f);
  // The wreck state makes Burn return early from now on, so a vehicle explodes once.
  sim::Poke32(v + kVehicleState, kVehicleWreck);
  sim::PokeFloat(v + kVehicleHealth, 0.0f);
  WriteVec(v + kVelocity, Vec3{0, 0, 0.15f});  // the blast lifts it
}

// A vehicle below kBurnHealth burns and explodes once it has burned for
// kBurnLimitMs of game time; any repair above the line puts the fire out.
void Burn(int slot) {
  uint32_t v = VehicleRecord(slot);
  if (StateOf(v) == kVehicleWreck) return;
  // Written as a negation so that a NaN health counts as not burning.
  if (!(sim::PeekFloat(v + kVehicleHealth) < kBurnHealth)) {
    sim::Poke32(v + kVehicleBurnTime, 0);
    return;
  }
  // The game's 32-bit word wraps, whatever the frame step or the word held.
  uint32_t step = static_cast<uint32_t>(TruncateToInteger(std::round(sim::PeekFloat(At(kFrameStep)) * 10.0f)));
  // A frame step of 2.0 adds 20 ms, so the limit of 4000 is reached after 200 frames.
  uint32_t burned = sim::Peek32(v + kVehicleBurnTime) + step;
  sim::Poke32(v + kVehicleBurnTime, burned);
  if (static_cast<int32_t>(burned) >= kBurnLimitMs) Explode(slot);
}

// Bikes throw their rider at speed over a kerb, unless the fall-off test
// in the game's code has been replaced by "never falls off".
void CheckKerb(uint32_t v, Vec3 before) {
  Vec3 after = ReadVec(v + kPosition);
  // A kerb is crossed when exactly one end of this frame's move lies on a road, in either
  // direction.
  bool kerb = (TerrainAt(before.x, before.y) == kRoad) != (TerrainAt(after.x, after.y) == kRoad);
  if (!kerb || std::fabs(sim::PeekFloat(v + kVehicleForwardSpeed)) < kBikeBumpSpeed) return;
  if (sim::Peek32(At(kBikeCheckSites[0])) == kBikeCheckRemovedWord) return;
  ThrowPlayerOff(5.0f);
}

}  // namespace

float VehicleRestHeight(uint32_t v) { return 0.55f * sim::PeekFloat(v + kVehicleLift); }

void ParkStartingVehicles() {
  for (int slot = 0; slot < kVehicleSlots; ++slot) {
    // A cleared record has state 0, kVehicleFree, so slots beyond the starting table stay open for
    // SpawnVehicle.
    ClearWords(VehicleRecord(slot), kVehicleRecordSize);
    Game.vehicleAge[slot] = 0;
  }
  int slot = 0;
  for (const Parked& p : kStartingVehicles) {
    // Heading 0 gives (0, 1), north; 1.5708 gives about (-1, 0), west.
    WriteVehicle(slot++, p.model, Vec3{p.x, p.y, 0}, Vec3{-std::sin(p.heading), std::cos(p.heading), 0});
  }
  // The safehouse garage keeps the last of them.
  const uint32_t g = GarageRecord();
  ClearWords(g, kGarageRecordSize);
  sim::Poke32(g + kGarageCars, 1);
  sim::Poke32(g + kGarageCar, VehicleRecord(kGarageSlotVehicle));
  sim::Poke32(At(kGarageSlot), g);
}

// Takes the first free slot, or else overwrites the oldest vehicle that the player is not riding.
// Returns the slot, or -1 for a model without a record.
int SpawnVehicle(int16_t model, Vec3 at, Vec3 forward) {
  if (ModelRecord(model) == 0) return -1;
  int ridden = PlayerVehicleSlot();
  int chosen = -1;
  for (int slot = 0; slot < kVehicleSlots && chosen < 0; ++slot) {
    if (StateOf(VehicleRecord(slot)) == kVehicleFree) chosen = slot;
  }
  if (chosen < 0) {
    for (int slot = 0; slot < kVehicleSlots; ++slot) {
      if (slot != ridden && (chosen < 0 || Game.vehicleAge[slot] < Game.vehicleAge[chosen])) chosen = slot;
    }
  }
  WriteVehicle(chosen, model, at, forward);
  return chosen;
}

// Inverse of VehicleRecord: an address below the pool, inside a record or past the last slot gives
// -1. The test against base comes first because the unsigned subtraction would wrap.
int VehicleSlotOf(uint32_t address) {
  uint32_t base = VehicleRecord(0);
  if (address < base || (address - base) % kVehicleRecordSize != 0) return -1;
  uint32_t slot = (address - base) / kVehicleRecordSize;
  return slot < static_cast<uint32_t>(kVehicleSlots) ? static_cast<int>(slot) : -1;
}

int NearestVehicle(Vec3 from, float reach) {
  int best = -1;
  float bestDistance = reach;
  for (int slot = 0; slot < kVehicleSlots; ++slot) {
    uint32_t v = VehicleRecord(slot);
    if (StateOf(v) != kVehicleParked) continue;
    Vec3 d = ReadVec(v + kPosition) - from;
    float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Starting from reach makes the limit inclusive; height is not counted, and of two equally
    // near vehicles the later slot wins.
    if (distance <= bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

bool FlipVehicleInSlot(int slot) {
  if (slot < 0 || slot >= kVehicleSlots) return false;
  uint32_t v = VehicleRecord(slot);
  if (StateOf(v) == kVehicleFree) return false;
  // Negating two axes is a half turn about the forward axis, so the frame stays right-handed and
  // SquareUpAxes rebuilds the same up axis on the next frame.
  WriteVec(v + kRight, ReadVec(v + kRight) * -1.0f);
  WriteVec(v + kUp, ReadVec(v + kUp) * -1.0f);
  Vec3 at = ReadVec(v + kPosition);
  WriteVec(v + kPosition, Vec3{at.x, at.y, at.z + 1.0f});
  return true;
}

void VehiclesFrame(const PadInput& in, float stepScale) {
  int ridden = PlayerVehicleSlot();
  for (int slot = 0; slot < kVehicleSlots; ++slot) {
    uint32_t v = VehicleRecord(slot);
    if (StateOf(v) == kVehicleFree) continue;
    // Kept from before the move, because CheckKerb compares both ends of the frame's path.
    Vec3 before = ReadVec(v + kPosition);
    SquareUpAxes(v);  // a right axis turned round, as a flip does, turns the vehicle over
    bool resting = MoveObject(v, VehicleRestHeight(v), stepScale);
    // True within about 26 degrees of lying fully on the roof.
    bool upsideDown = sim::PeekFloat(v + kUp + 8) < -0.9f;
    if (resting) {
      // Wheels on the ground stop the tumbling.
      sim::PokeFloat(v + kTurnSpeed, sim::PeekFloat(v + kTurnSpeed) * 0.8f);
      sim::PokeFloat(v + kTurnSpeed + 4, sim::PeekFloat(v + kTurnSpeed + 4) * 0.8f);
      if (slot == ridden && !upsideDown && StateOf(v) != kVehicleWreck) {
        Drive(v, in, stepScale);
      } else {
        // Parked vehicles, wrecks and a ridden vehicle on its roof all end up here; in the air
        // neither branch runs, so velocity is not damped.
        Coast(v, upsideDown, stepScale);
      }
      if (upsideDown && StateOf(v) != kVehicleWreck) {
        // At step 1 a full 1000 health falls to 250 after 500 frames, and the next frame sets the
        // vehicle on fire.
        sim::PokeFloat(v + kVehicleHealth, sim::PeekFloat(v + kVehicleHealth) - kUpsideDownDamage * stepScale);
      }
    }
    // Must follow Drive or Coast, which change the velocity, and precede CheckKerb, which reads
    // this speed.
    sim::PokeFloat(v + kVehicleForwardSpeed, Dot(ReadVec(v + kVelocity), ReadVec(v + kForward)));
    Burn(slot);
    if (slot == ridden && IsBikeModel(ModelOf(v))) CheckKerb(v, before);
  }
}

}  // namespace hostgame
