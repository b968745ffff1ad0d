/*
 * Builds a player and a car by hand in the console's memory so that a test can run PhysicsStep on
 * known numbers. SetUp boots the console, writes both records and ends by boarding the car. Board
 * sets the global references from which Step picks its objects, so a change between foot and car
 * must come before the Step it is meant for.
 */
#include "vehicle_record.h"

#include "console/console.h"
#include "core/pad.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "game/game_version.h"
#include "game/physics_step.h"

void VehicleRecordTest::SetUp() {
  plan.plugin = harness::PluginStart::Globals;
  BootedConsole::SetUp();
  stick = harness::Stick();
  GameVersion = 1;
  for (uint32_t object : {kPlayer, kCar}) {
    SetVec(object + kRightAxis, 1.0f, 0.0f, 0.0f);
    SetVec(object + kForwardAxis, 0.0f, 1.0f, 0.0f);
    SetVec(object + kUpAxis, 0.0f, 0.0f, 1.0f);
    SetVec(object + kPositionX, 10.0f, 20.0f, 11.0f);
  }
  sim::PokeFloat(kCar + kVehicleLift, 1.0f);
  sim::PokeFloat(kCar + kVehicleHealth, 1000.0f);
  sim::Poke16(kCar + kVehicleModel, 200);
  Board(true);
}

void VehicleRecordTest::Board(bool inCar) {
  GameRefs.PlayerObject = kPlayer;
  GameRefs.PlayerCar = inCar ? kCar : 0;
  GameRefs.MovingObject = inCar ? kCar : kPlayer;
}

void VehicleRecordTest::Step(int32_t buttons, float stickX, float stickY) {
  Pad.gameButtons = buttons;
  Pad.analogXFraction = stickX;
  Pad.analogYFraction = stickY;
  PhysicsStep(GameRefs.PlayerObject);
  // On foot PlayerCar is 0, and the car's record stays in memory without a step.
  if (GameRefs.PlayerCar != 0) PhysicsStep(GameRefs.PlayerCar);
}

void VehicleRecordTest::SetVec(uint32_t address, float x, float y, float z) {
  sim::PokeFloat(address, x);
  sim::PokeFloat(address + 4, y);
  sim::PokeFloat(address + 8, z);
}

float VehicleRecordTest::F(uint32_t address) { return sim::PeekFloat(address); }
