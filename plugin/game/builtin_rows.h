// The row handlers of the built-in cheats page (slots 0..19) and of the rows
// that have a handler but no page (slots 20, 24, 81..92). Bound to their
// slots in module/slot_bindings.cpp.
#pragma once

#include "core/menu.h"

void InfiniteHealthRow(RowContext& row, RowResult& result);    // slot 0
void WantedLevelRow(RowContext& row, RowResult& result);       // slot 1
void TimeRow(RowContext& row, RowResult& result);              // slot 2
void RhinoSpawnRow(RowContext& row, RowResult& result);        // slot 4
void TrashmasterSpawnRow(RowContext& row, RowResult& result);  // slot 5
void CoordinatesRow(RowContext& row, RowResult& result);       // slot 6
void TeleportRow(RowContext& row, RowResult& result);          // slot 7
void StepThroughWallRow(RowContext& row, RowResult& result);   // slot 8
void SuperJumpRow(RowContext& row, RowResult& result);         // slot 9
void GravityRow(RowContext& row, RowResult& result);           // slot 12
void WalkingSpeedRow(RowContext& row, RowResult& result);      // slot 13
void AutomaticFlipRow(RowContext& row, RowResult& result);     // slot 14
void NeverFallOffBikeRow(RowContext& row, RowResult& result);  // slot 15
void CarStateRow(RowContext& row, RowResult& result);          // slot 16
void HeavyVehicleRow(RowContext& row, RowResult& result);      // slot 17
void RocketBoostRow(RowContext& row, RowResult& result);       // slot 18
void HoverCarsRow(RowContext& row, RowResult& result);         // slot 19

// Off every page, so never visible or selected: they keep only their
// per-frame part (a flag copy) unless a page is made to show them.
void GameplaySpeedRow(RowContext& row, RowResult& result);  // slot 20
void DriveOnWallsRow(RowContext& row, RowResult& result);   // slot 24
void MenuColourRow(RowContext& row, RowResult& result);     // slots 81..92

// The slots, for the binding and for tests.
enum BuiltinSlot {
  kInfiniteHealthSlot = 0,
  kWantedLevelSlot = 1,
  kTimeSlot = 2,
  kRhinoSpawnSlot = 4,
  kTrashmasterSpawnSlot = 5,
  kCoordinatesSlot = 6,
  kTeleportSlot = 7,
  kStepThroughWallSlot = 8,
  kSuperJumpSlot = 9,
  kGravitySlot = 12,
  kWalkingSpeedSlot = 13,
  kAutomaticFlipSlot = 14,
  kNeverFallOffBikeSlot = 15,
  kCarStateSlot = 16,
  kHeavyVehicleSlot = 17,
  kRocketBoostSlot = 18,
  kHoverCarsSlot = 19,
  kGameplaySpeedSlot = 20,
  kDriveOnWallsSlot = 24,
  kFirstMenuColourSlot = 81,
  kLastMenuColourSlot = 92,
};
