// Automatic Flip Over, Your Car Is, Heavy Vehicle, Rocket Boost and Hover
// Cars: rows that act on the vehicle the player drives, and nothing on foot.
// Rocket Boost and Hover Cars only set what PhysicsStep applies.
#include "core/console_memory.h"
#include "core/float_to_integer.h"
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/builtin_rows.h"
#include "game/car_states.h"
#include "game/cheat_state.h"
#include "game/game_objects.h"
#include "game/game_refs.h"

namespace {

// The automatic flip waits this many frames after any flip.
constexpr uint32_t kFlipInterval = 31;
constexpr float kUpsideDown = -0.9f;  // up-axis Z below this
// "Always On Fire" puts the health back to undamaged one frame in this
// many, so the fire never burns long enough to blow the vehicle up.
constexpr uint32_t kFireRelief = 8;
constexpr float kUndamaged = 1000.0f;
constexpr double kBoostStep = 1.0;

// Mirroring the right axis turns the game's idea of up round.
void Flip(uint32_t car) {
  for (uint32_t axis = 0; axis < 3; ++axis) {
    const uint32_t address = car + kRightAxis + 4 * axis;
    WriteFloat(address, -ReadFloat(address));
  }
  VehicleCheats.flipCounter = 0;
}

}  // namespace

void AutomaticFlipRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  const uint32_t car = GameRefs.PlayerCar;
  if (row.selected) {
    CopyString(RowHint, " CIRCLE = Manual flip ");
    if ((Pad.pressed & PSP_CTRL_CIRCLE) && car != 0) Flip(car);
  }
  if (row.enabled) {
    const uint32_t waited = VehicleCheats.flipCounter++;
    if (waited >= kFlipInterval && car != 0 && ReadFloat(car + kUpAxisZ) < kUpsideDown) Flip(car);
  }
  if (row.visible) Print("Automatic Flip Over");
}

void CarStateRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  int32_t& state = SlotSettings[kCarStateSlot];
  if (row.selected && (Pad.slowRepeat & (PSP_CTRL_LEFT | PSP_CTRL_RIGHT))) {
    if ((Pad.slowRepeat & PSP_CTRL_LEFT) && state > 0) --state;
    if ((Pad.slowRepeat & PSP_CTRL_RIGHT) && state < kCarStateCount - 1) ++state;
    CheatSlots[row.slot] = 1;
  }
  const uint32_t car = GameRefs.PlayerCar;
  if (row.enabled && car != 0) {
    float health = CarStates[state].health;
    if (state == kAlwaysOnFire && VehicleCheats.fireCounter++ % kFireRelief == 0) health = kUndamaged;
    WriteFloat(car + kVehicleHealth, health);
    if (state == kIndestructible) Write32(car + kVehicleDamageWord, 0);
  }
  if (row.visible) {
    Print("Your Car Is: ");
    Print(CarStates[state].name);
  }
}

void HeavyVehicleRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  const uint32_t car = GameRefs.PlayerCar;
  if (row.enabled && car != 0) {
    if (IsBike(car)) {
      WriteFloat(car + kVehicleMass, 300000.0f);
      WriteFloat(car + kVehicleTurnMass, 45000.0f);
    } else {
      WriteFloat(car + kVehicleMass, 500000.0f);
      WriteFloat(car + kVehicleTurnMass, 850000.0f);
      WriteFloat(car + kVehicleHandling, 0.8f);
    }
  }
  if (row.visible) Print("Heavy Vehicle");
}

// The boost itself runs in PhysicsStep while CROSS is held, whatever the
// menu shows; the row only sets its strength.
void RocketBoostRow(RowContext& row, RowResult&) {
  if (Loop.firstFrame) SetSettingFloat(kRocketBoostSlot, 0.0f);
  float strength = SettingFloat(kRocketBoostSlot);
  CheatSlots[row.slot] = strength < -0.01f || strength > 0.01f ? 1 : 0;
  if (row.visible) PrintFormatted("Rocket Boost: %d", static_cast<int>(TruncateToInteger(strength)));
  if (!row.selected) return;
  if (Pad.slowRepeat & PSP_CTRL_LEFT) strength = static_cast<float>(strength - kBoostStep);
  if (Pad.slowRepeat & PSP_CTRL_RIGHT) strength = static_cast<float>(strength + kBoostStep);
  SetSettingFloat(kRocketBoostSlot, strength);
}

void HoverCarsRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  VehicleCheats.hover = row.enabled;
  if (row.visible) Print("Hover Cars");
  if (row.selected) CopyString(RowHint, "\n While driving:  UP = drift up   X+SQUARE = drift down ");
}
