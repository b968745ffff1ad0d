// Gravity and Walking Speed: factors on the game's own gravity and pace.
// Neither has an ON/OFF status; the row is coloured as enabled while its
// factor differs from the game's.
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/construction_mode.h"
#include "game/gravity_patch.h"

namespace {

constexpr double kGravityStep = 0.1;
constexpr double kWalkingSpeedStep = 0.5;

bool Unchanged(float factor) { return factor >= 0.99f && factor <= 1.01f; }

}  // namespace

// The game's gravity is rewritten every frame, also at factor 1.0.
void GravityRow(RowContext& row, RowResult&) {
  PlayerCheatState& cheats = PlayerCheats;
  if (Loop.firstFrame) cheats.reverseGravity = false;
  CheatSlots[row.slot] = !Unchanged(cheats.gravityFactor) || cheats.reverseGravity ? 1 : 0;
  if (ConstructionActive) {
    SetGravityPatch(0.0f);
  } else if (cheats.reverseGravity && (Pad.held & PSP_CTRL_UP)) {
    SetGravityPatch(-cheats.gravityFactor);
  } else {
    SetGravityPatch(cheats.gravityFactor);
  }
  if (row.visible) {
    Print("Gravity: ");
    PrintFloat1(cheats.gravityFactor);
    Print("g");
    if (cheats.reverseGravity) Print("   up=reverse");
  }
  if (!row.selected) return;
  CopyString(RowHint, " X = Toggle button control  ");
  if (Pad.mediumRepeat & PSP_CTRL_LEFT) cheats.gravityFactor = static_cast<float>(cheats.gravityFactor - kGravityStep);
  if (Pad.mediumRepeat & PSP_CTRL_RIGHT) cheats.gravityFactor = static_cast<float>(cheats.gravityFactor + kGravityStep);
  if (Pad.pressed == PSP_CTRL_CROSS) cheats.reverseGravity = !cheats.reverseGravity;
}

// The pace itself is applied by PhysicsStep on the player, before the walk.
void WalkingSpeedRow(RowContext& row, RowResult&) {
  PlayerCheatState& cheats = PlayerCheats;
  CheatSlots[row.slot] = Unchanged(cheats.walkingSpeed) ? 0 : 1;
  if (row.visible) {
    Print("Walking Speed: ");
    PrintFloat1(cheats.walkingSpeed);
  }
  if (!row.selected) return;
  if (Pad.slowRepeat & PSP_CTRL_LEFT) cheats.walkingSpeed = static_cast<float>(cheats.walkingSpeed - kWalkingSpeedStep);
  if (Pad.slowRepeat & PSP_CTRL_RIGHT) cheats.walkingSpeed = static_cast<float>(cheats.walkingSpeed + kWalkingSpeedStep);
}
