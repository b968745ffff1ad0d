/*
 * Holds both shared cheat records and resets them; nonzero vehicle fields must follow the
 * clearing.
 */
#include "game/cheat_state.h"

PlayerCheatState PlayerCheats;
VehicleCheatState VehicleCheats;

void InitCheatState() {
  PlayerCheats = {1.0f, false, 1.0f};
  VehicleCheats = {};
  VehicleCheats.liftArmed = true;
  VehicleCheats.steering = 0.0001f;
}
