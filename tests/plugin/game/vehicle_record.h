// A console with a player and a vehicle record of our own in its memory and
// the plug-in's globals at their start values, for driving PhysicsStep and
// single rows without the game: the exact arithmetic of a step is visible
// only before the game moves the objects again.
#pragma once

#include <cstdint>
#include <string>

#include "booted_console.h"

class VehicleRecordTest : public BootedConsole<> {
 protected:
  static constexpr uint32_t kPlayer = 0x09AB0000;
  static constexpr uint32_t kCar = 0x09AC0000;

  void SetUp() override;

  // The player on foot, or in the vehicle.
  void Board(bool inCar);
  // One refresh's PhysicsStep calls: on the player, then on the vehicle.
  void Step(int32_t buttons = 0, float stickX = 0.0f, float stickY = 0.0f);

  void SetVec(uint32_t address, float x, float y, float z);
  float F(uint32_t address);

  std::string stick;
};
