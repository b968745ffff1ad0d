#include "game/vehicle_physics.h"

#include <cmath>

#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/pad.h"
#include "game/angles.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "game/game_vector.h"

namespace {

// Every step below forms its products in double precision and stores the
// result as floats, so each step rounds once, where the game's objects keep it.
float Rounded(double value) { return static_cast<float>(value); }

bool Held(int32_t buttons) { return (Pad.gameButtons & buttons) != 0; }

// Rocket boost: below this strength in either direction nothing happens.
constexpr float kBoostDeadZone = 0.03125f;
constexpr double kStickTurn = -0.03;

// Hover lift: raised to just above 3.0 in steps of 0.038, lowered back alike.
constexpr float kLiftTop = 3.0f;
constexpr double kLiftStep = 0.038;

// Hover motion.
constexpr double kHoverAntiGravity = 0.0074;   // times the gravity factor
constexpr double kForwardCarry = 0.07;         // of the horizontal speed, along the facing
constexpr double kVelocityKept = 0.93;
constexpr float kStandStill = 0.0234375f;      // horizontal speeds below this stop dead
constexpr double kDriftKept = 0.8;             // velocity kept per frame while UP drifts
constexpr double kDriftUp = 0.01328;
constexpr double kDriftDown = 0.0166;
constexpr double kSteerKept = 0.94;
constexpr double kSteerNew = 0.06;
constexpr double kSteerTurn = -0.0625;
constexpr double kPitch = -0.03;
constexpr double kRoll = 0.01;
constexpr double kLevelling = 0.08;
constexpr float kUndamaged = 1000.0f;

// Drive on walls: the pull towards the vehicle's own floor.
constexpr double kWallGrip = 0.0068;
constexpr float kWallGripCeiling = 200.0f;  // above this height gravity is not countered

void RocketBoost(uint32_t car) {
  const float strength = SettingFloat(kRocketBoostSlot);
  if (!(strength < -kBoostDeadZone || strength > kBoostDeadZone) || !Held(PSP_CTRL_CROSS)) return;
  const double push = strength * 0.002 * 0.83;
  // The reads in a fixed order (the order of arguments is the compiler's),
  // so a fault on a broken pointer names the same address on every target.
  const GameVector forward = ReadVector(car + kForwardAxis);
  const GameVector velocity = ReadVector(car + kVelocityX);
  WriteVector(car + kVelocityX, AddScaled(velocity, push, forward));
  if (IsBike(car)) WriteFloat(car + kTurnSpeedZ, static_cast<float>(Pad.analogXFraction * kStickTurn));
}

// A new vehicle's own lift is what the lift sinks back to.
void NoteVehicle(uint32_t car) {
  VehicleCheatState& cheats = VehicleCheats;
  if (car == cheats.liftVehicle) return;
  cheats.liftVehicle = car;
  cheats.savedLift = ReadFloat(car + kVehicleLift);
  cheats.liftRaised = false;
}

void RaiseLift(uint32_t car) {
  VehicleCheatState& cheats = VehicleCheats;
  if (Held(PSP_CTRL_TRIANGLE)) cheats.liftArmed = false;
  const uint32_t lift = car + kVehicleLift;
  if (cheats.liftArmed) {
    const float value = ReadFloat(lift);
    if (value < kLiftTop) WriteFloat(lift, static_cast<float>(value + kLiftStep));
    cheats.liftRaised = true;
  } else {
    WriteFloat(lift, cheats.savedLift);
  }
}

// The last step lands on the saved value, never below it.
void SinkLift(uint32_t car) {
  VehicleCheatState& cheats = VehicleCheats;
  const uint32_t lift = car + kVehicleLift;
  float value = ReadFloat(lift);
  if (value > cheats.savedLift) value = static_cast<float>(value - kLiftStep);
  if (value <= cheats.savedLift) {
    value = cheats.savedLift;
    cheats.liftRaised = false;
  }
  WriteFloat(lift, value);
}

// The hovering vehicle keeps its height, carries on along its facing, brakes
// when no button is held, drifts up and down on UP and CROSS+SQUARE, and
// steers, pitches and rolls with the stick while levelling itself.
void Hover(uint32_t car) {
  RaiseLift(car);
  const uint32_t velocity = car + kVelocityX;
  GameVector v = ReadVector(velocity);
  const GameVector f = ReadVector(car + kForwardAxis);
  const float hs = FastSqrt(Rounded(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y));
  v.z = Rounded(v.z + PlayerCheats.gravityFactor * kHoverAntiGravity);
  const double carry = hs * kForwardCarry;
  v = {Rounded(v.x * kVelocityKept + carry * f.x), Rounded(v.y * kVelocityKept + carry * f.y),
       Rounded(v.z * kVelocityKept + carry * f.z)};
  const bool cross = Held(PSP_CTRL_CROSS);
  const bool square = Held(PSP_CTRL_SQUARE);
  if (!cross) {
    double kept = square ? -0.0075 / (hs + 0.001) + 0.98 : -0.00125 / (hs + 0.001) + 0.99;
    if (kept < 0 || hs < kStandStill) kept = Held(PSP_CTRL_UP) ? kDriftKept : 0.0;
    v = {Rounded(v.x * kept), Rounded(v.y * kept), Rounded(v.z * kept)};
  }
  if (cross || square) {
    double thrust = hs > 1.0f ? 0.0026918917 : 0.00996;
    if (square) thrust *= ReadFloat(car + kVehicleBrakeValue) < 0 ? -4.0 : -0.125;
    v = AddScaled(v, thrust, f);
  }
  if (Held(PSP_CTRL_UP) && !PublishedMenuOpen) v.z = Rounded(v.z + kDriftUp);
  if (cross && square) v.z = Rounded(v.z - kDriftDown);
  WriteVector(velocity, v);

  // Steering eases towards the stick, and lets go at once when the stick
  // turns the other way or comes back.
  const float stickX = Pad.analogXFraction;
  const double stickY = Pad.analogYFraction;
  float& steering = VehicleCheats.steering;
  if (stickX * steering < 0) steering = 0.0f;
  if (std::fabs(stickX) < std::fabs(steering)) steering = stickX;
  steering = Rounded(steering * kSteerKept + stickX * kSteerNew);
  const GameVector r = ReadVector(car + kRightAxis);
  const GameVector up = ReadVector(car + kUpAxis);
  const double pitch = stickY * stickY * stickY * kPitch;
  const double roll = stickX * kRoll;
  WriteVector(car + kTurnSpeedX, {Rounded(roll * -r.y - pitch * f.y + up.y * kLevelling),
                               Rounded(pitch * f.x + roll * r.x - up.x * kLevelling), Rounded(steering * kSteerTurn)});
  if (!CheatSlots[kHeavyVehicleSlot]) WriteFloat(car + kVehicleHealth, kUndamaged);
}

// Slow vehicles stick to the surface under their wheels, walls included.
void DriveOnWalls(uint32_t car) {
  if (!VehicleCheats.driveOnWalls || VehicleCheats.hover || !(GameRefs.CarSpeed < 1.0f)) return;
  GameVector v = ReadVector(car + kVelocityX);
  if (ReadFloat(car + kPositionZ) < kWallGripCeiling) v.z = Rounded(v.z + PlayerCheats.gravityFactor * kWallGrip);
  WriteVector(car + kVelocityX, AddScaled(v, -kWallGrip, ReadVector(car + kUpAxis)));
}

}  // namespace

void PlayerCheatPhysics(uint32_t player) {
  const double pace = (PlayerCheats.walkingSpeed - 1.0) * 0.83;
  // Velocity first, then position, on every target (see RocketBoost).
  const GameVector velocity = ReadVector(player + kVelocityX);
  const GameVector position = ReadVector(player + kPositionX);
  WriteVector(player + kPositionX, AddScaled(position, pace, velocity));
}

void VehicleCheatPhysics(uint32_t car) {
  RocketBoost(car);
  NoteVehicle(car);
  if (VehicleCheats.hover) {
    Hover(car);
  } else if (VehicleCheats.liftRaised) {
    SinkLift(car);
  }
  DriveOnWalls(car);
}

void EndCheatPhysics() {
  if (GameRefs.PlayerCar == 0) VehicleCheats.liftArmed = true;
}
