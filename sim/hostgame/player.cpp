/*
 * Moves the player's record in console memory one frame at a time. On foot a frame walks, fires
 * and may board the nearest parked vehicle; in a vehicle the record copies that vehicle's
 * transform and velocity. The word at kPlayerVehicleSlot chooses between the two: it holds the
 * address of the vehicle's record, or 0 on foot. SpawnPlayer has to run before the first frame,
 * since it fills the record and publishes its address.
 */
#include "player.h"

#include "console/console.h"
#include "layout.h"
#include "memory_map.h"
#include "motion.h"
#include "objects.h"
#include "state.h"
#include "vec.h"
#include "vehicles.h"

namespace hostgame {
namespace {

// Expects a level unit vector. North (0, 1, 0) crossed with up gives (1, 0, 0), so right is east.
void WriteUprightAxes(uint32_t record, Vec3 forward) {
  WriteVec(record + kForward, forward);
  WriteVec(record + kRight, Cross(forward, Vec3{0, 0, 1}));
  WriteVec(record + kUp, Vec3{0, 0, 1});
}

void Walk(uint32_t p, const PadInput& in, float stepScale) {
  bool resting = MoveObject(p, kPlayerHeight, stepScale);
  Vec3 velocity = ReadVec(p + kVelocity);
  Vec3 wanted{in.moveX, in.moveY, 0};
  float amount = Length(wanted);
  float stamina = sim::PeekFloat(p + kPlayerStamina);
  bool sprinting = (in.held & kPadR1) && amount > 0.0f && stamina > 0.0f;
  // Counted per frame, whatever stepScale is: a full 1.0 lasts about 250 frames of sprinting and
  // takes about 500 to come back.
  sim::PokeFloat(p + kPlayerStamina, sprinting ? stamina - 0.004f : (stamina < 1.0f ? stamina + 0.002f : stamina));
  if (resting) {
    // Only a player on the ground steers; in the air the momentum stays.
    float speed = kWalkSpeed * (amount > 1.0f ? 1.0f : amount) * (sprinting ? kSprintFactor : 1.0f);
    // The direction is normalised and the amount capped at 1, so a diagonal of (1, 1) walks at
    // 0.09 and not 0.127.
    Vec3 dir = Normalised(wanted);
    velocity.x = dir.x * speed;
    velocity.y = dir.y * speed;
    WriteVec(p + kVelocity, velocity);
    // With the stick at rest dir is zero and would wipe the axes, so the last facing is kept.
    if (amount > 0.0f) WriteUprightAxes(p, dir);
    WriteVec(p + kTurnSpeed, Vec3{0, 0, 0});
  }
  sim::Poke32(p + kPlayerIdleFrames, amount > 0.0f ? 0 : sim::Peek32(p + kPlayerIdleFrames) + 1);
}

// SQUARE on foot fires one round while any is left.
void Fire(uint32_t p, const PadInput& in) {
  // Counts down before the trigger test, so a new shot starts with its full number of frames.
  if (Game.muzzleFlashFrames > 0) --Game.muzzleFlashFrames;
  if (!(in.pressed & kPadSquare)) return;
  int32_t ammo = static_cast<int32_t>(sim::Peek32(p + kPlayerAmmo));
  if (ammo <= 0) return;
  sim::Poke32(p + kPlayerAmmo, static_cast<uint32_t>(ammo - 1));
  Game.muzzleFlashFrames = kMuzzleFlashFrames;
}

void RideAlong(uint32_t p, uint32_t vehicle) {
  CopyWords(p, vehicle, kPositionW + 4);  // the whole transform, the position row included
  WriteVec(p + kVelocity, ReadVec(vehicle + kVelocity));
}

}  // namespace

// Clearing first leaves velocity, turn speed and idle frames at zero.
void SpawnPlayer() {
  uint32_t p = PlayerRecord();
  ClearWords(p, kPlayerRecordSize);
  WriteUprightAxes(p, Vec3{0, 1, 0});
  WriteVec(p + kPosition, Vec3{kPlayerStartX, kPlayerStartY, kGroundHeight + kPlayerHeight});
  sim::PokeFloat(p + kPositionW, 1.0f);
  sim::PokeFloat(p + kPlayerHealth, 100.0f);
  sim::PokeFloat(p + kPlayerArmour, 0.0f);
  sim::PokeFloat(p + kPlayerStamina, 1.0f);
  sim::Poke32(p + kPlayerAmmo, static_cast<uint32_t>(kStartAmmo));
  sim::Poke32(p + kPlayerWanted, 0);
  // PlayerExists turns true here, once the record is filled.
  sim::Poke32(At(kPlayerPointerSlot), p);
  sim::Poke32(At(kPlayerVehicleSlot), 0);
}

bool PlayerExists() { return sim::Peek32(At(kPlayerPointerSlot)) != 0; }

// On foot the word is 0, which lies below the pool, so VehicleSlotOf answers -1.
int PlayerVehicleSlot() { return VehicleSlotOf(sim::Peek32(At(kPlayerVehicleSlot))); }

void PlayerFrame(const PadInput& in, float stepScale) {
  uint32_t p = PlayerRecord();
  int slot = PlayerVehicleSlot();
  if (slot < 0) {
    Walk(p, in, stepScale);
    Fire(p, in);
    if (in.pressed & kPadTriangle) {
      int near = NearestVehicle(ReadVec(p + kPosition), kEnterReach);
      if (near >= 0) EnterVehicle(near);
    }
  } else {
    if (in.pressed & kPadTriangle) {
      LeaveVehicle();
      // Going on to RideAlong would copy the vehicle's transform over the place LeaveVehicle has
      // just chosen.
      return;
    }
    RideAlong(p, VehicleRecord(slot));
  }
  // The HUD and the police act on the player's own word; the global follows it.
  sim::Poke32(At(kWantedLevel), sim::Peek32(p + kPlayerWanted));
}

bool EnterVehicle(int slot) {
  if (slot < 0 || slot >= kVehicleSlots || PlayerVehicleSlot() >= 0) return false;
  uint32_t v = VehicleRecord(slot);
  if (static_cast<int32_t>(sim::Peek32(v + kVehicleState)) != kVehicleParked) return false;
  sim::Poke32(At(kPlayerVehicleSlot), v);
  sim::PokeFloat(At(kCameraDistance), kDriveCameraDistance);
  RideAlong(PlayerRecord(), v);
  if (static_cast<int16_t>(sim::Peek16(v + kVehicleModel)) == kPoliceModel) {
    uint32_t p = PlayerRecord();
    // Raises the level to 2 but leaves a higher one alone.
    if (static_cast<int32_t>(sim::Peek32(p + kPlayerWanted)) < 2) sim::Poke32(p + kPlayerWanted, 2);
  }
  return true;
}

bool LeaveVehicle() {
  int slot = PlayerVehicleSlot();
  if (slot < 0) return false;
  uint32_t v = VehicleRecord(slot);
  uint32_t p = PlayerRecord();
  Vec3 side = ReadVec(v + kRight);
  Vec3 forward = Normalised(Vec3{sim::PeekFloat(v + kForward), sim::PeekFloat(v + kForward + 4), 0});
  // A vehicle standing on its nose or tail has no level direction, so the player faces north.
  if (Length(forward) == 0.0f) forward = Vec3{0, 1, 0};
  Vec3 at = ReadVec(v + kPosition) - side * 2.0f;  // out of the left door
  at.z = kGroundHeight + kPlayerHeight;
  sim::Poke32(At(kPlayerVehicleSlot), 0);
  WriteUprightAxes(p, forward);
  WriteVec(p + kPosition, at);
  WriteVec(p + kVelocity, Vec3{0, 0, 0});
  WriteVec(p + kTurnSpeed, Vec3{0, 0, 0});
  sim::PokeFloat(At(kCameraDistance), kDefaultCameraDistance);
  return true;
}

// Does nothing on foot, damage included; health stops at zero.
void ThrowPlayerOff(float damage) {
  if (!LeaveVehicle()) return;
  uint32_t p = PlayerRecord();
  float health = sim::PeekFloat(p + kPlayerHealth) - damage;
  sim::PokeFloat(p + kPlayerHealth, health > 0.0f ? health : 0.0f);
}

}  // namespace hostgame
