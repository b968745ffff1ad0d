// Rows that have a handler but belong to no page: Gameplay Speed (slot 20),
// Drive On Walls (slot 24) and the twelve menu colour rows (slots 81..92).
// Page 0 ends at slot 19, so none of them is ever visible or selected, and
// their enable bytes stay 0; each keeps only its per-frame part.
#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/angles.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/game_addresses.h"

namespace {

constexpr float kSlowestGameplay = 0.1f;
constexpr float kFastestGameplay = 7.0f;
constexpr int32_t kColourMax = 255;

}  // namespace

// Halves or doubles the game's time scale in two presses.
void GameplaySpeedRow(RowContext& row, RowResult&) {
  if (!row.visible) return;
  const uint32_t scaleAddress = GameAddresses[kTimeScaleAddress];
  float scale = ReadFloat(scaleAddress);
  Print("Gameplay Speed: ");
  PrintFloat1(scale);
  if (!row.selected) return;
  const float step = FastSqrt(2.0f);
  if ((Pad.slowRepeat & PSP_CTRL_LEFT) && scale > kSlowestGameplay) scale /= step;
  if ((Pad.slowRepeat & PSP_CTRL_RIGHT) && scale < kFastestGameplay) scale *= step;
  WriteFloat(scaleAddress, scale);
}

void DriveOnWallsRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  VehicleCheats.driveOnWalls = row.enabled;
  if (row.visible) Print("Drive On Walls");
}

// One colour byte of the menu colours, as red, green and blue in turn.
void MenuColourRow(RowContext& row, RowResult&) {
  if (!row.visible) return;
  static const char* const kChannelLabels[] = {"Red:   ", "Green: ", "Blue:  "};
  int32_t& value = SlotSettings[row.slot];
  Print(kChannelLabels[(row.slot - kFirstMenuColourSlot) % 3]);
  PrintFormatted("%02X", value);
  if (!row.selected) return;
  if ((Pad.fastRepeat & PSP_CTRL_LEFT) && value > 0) --value;
  if ((Pad.fastRepeat & PSP_CTRL_RIGHT) && value < kColourMax) ++value;
}
