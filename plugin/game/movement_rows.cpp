// Step Through Wall and Super Jump: rows that push the player (or the
// vehicle) along its own axes.
#include "core/console_memory.h"
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/builtin_rows.h"
#include "game/construction_mode.h"
#include "game/game_objects.h"
#include "game/game_refs.h"

namespace {

constexpr float kStepHeightAtStart = 2.0f;  // metres
constexpr double kStepHeightChange = 0.1;
constexpr double kJumpLift = 0.0104;        // added to the upward speed each frame
constexpr double kJumpForward = 0.002;      // times the forward axis
constexpr double kJumpSteering = -0.03;     // times the stick X, as turn speed

void AddToFloat(uint32_t address, double amount) {
  WriteFloat(address, static_cast<float>(ReadFloat(address) + amount));
}

void SetStepHint(float height) {
  char* end = CopyString(RowHint, " X = Step forward   SQUARE = Step up ");
  FormatFloat1(end, height);
  AppendString(end, "m");
}

}  // namespace

// One metre along the player's facing, or up by the step height: the moved
// object is the vehicle while the player drives.
void StepThroughWallRow(RowContext& row, RowResult&) {
  if (Loop.firstFrame) SetSettingFloat(kStepThroughWallSlot, kStepHeightAtStart);
  if (row.visible) Print("Step Through Wall");
  if (!row.selected) return;
  float height = SettingFloat(kStepThroughWallSlot);
  const uint32_t moved = GameRefs.MovingObject;
  if (Pad.mediumRepeat & PSP_CTRL_CROSS) {
    const uint32_t player = GameRefs.PlayerObject;
    AddToFloat(moved + kPositionX, ReadFloat(player + kForwardAxis));
    AddToFloat(moved + kPositionY, ReadFloat(player + kForwardAxis + 4));
    AddToFloat(moved + kPositionZ, ReadFloat(player + kForwardAxis + 8));
  }
  if (Pad.mediumRepeat & PSP_CTRL_SQUARE) AddToFloat(moved + kPositionZ, height);
  if (Pad.fastRepeat & PSP_CTRL_LEFT) height = static_cast<float>(height - kStepHeightChange);
  if (Pad.fastRepeat & PSP_CTRL_RIGHT) height = static_cast<float>(height + kStepHeightChange);
  SetSettingFloat(kStepThroughWallSlot, height);
  SetStepHint(height);
}

// While SQUARE is held the player rises, drifts forward and steers with the
// stick in the air. Construction mode pins the player, so it does nothing then.
void SuperJumpRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  if (row.enabled && !ConstructionActive && (Pad.held & PSP_CTRL_SQUARE)) {
    const uint32_t player = GameRefs.PlayerObject;
    AddToFloat(player + kVelocityZ, kJumpLift);
    AddToFloat(player + kVelocityX, ReadFloat(player + kForwardAxis) * kJumpForward);
    AddToFloat(player + kVelocityY, ReadFloat(player + kForwardAxis + 4) * kJumpForward);
    AddToFloat(player + kVelocityZ, ReadFloat(player + kForwardAxis + 8) * kJumpForward);
    WriteFloat(player + kTurnSpeedZ, static_cast<float>(Pad.analogXFraction * kJumpSteering));
  }
  if (row.visible) {
    Print("Super Jump");
    if (row.selected) CopyString(RowHint, "\n Hold SQUARE to keep going higher  ");
  }
}
