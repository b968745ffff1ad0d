// What the built-in cheat rows keep between frames beside their SlotSettings
// entries: values the rows set and PhysicsStep applies, and the counters and
// saved words of the vehicle cheats. Memory only; every start of the plug-in
// begins from the start values.
#pragma once

#include <cstdint>

struct PlayerCheatState {
  float gravityFactor;   // Gravity row: 1.0 is the game's own gravity
  bool reverseGravity;   // Gravity row: holding UP turns gravity upside down
  float walkingSpeed;    // Walking Speed row: 1.0 is the game's own pace
};
extern PlayerCheatState PlayerCheats;

struct VehicleCheatState {
  uint32_t flipCounter;    // frames since the last flip, for the automatic flip
  uint32_t fireCounter;    // frames spent in "Always On Fire"
  uint32_t savedBikeWord;  // the game's own instruction at the bike patch sites, 0 = none saved
  bool hover;              // copy of the Hover Cars enable byte
  bool driveOnWalls;       // copy of the Drive On Walls enable byte
  uint32_t liftVehicle;    // the vehicle PhysicsStep saw last
  float savedLift;         // its lift value before hovering raised it
  bool liftRaised;         // the lift is above the saved value and must sink back
  bool liftArmed;          // hovering raises the lift; TRIANGLE disarms until the player gets out
  float steering;          // the smoothed stick X that steers a hovering vehicle
};
extern VehicleCheatState VehicleCheats;

// Start values of both records.
void InitCheatState();
