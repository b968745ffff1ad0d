// Which handler runs each slot: the one place where the subsystems' rows
// meet the menu. Every slot has an entry here; slots 203..501 and every slot
// without a handler of its own keep the user cheat row handler, which draws
// nothing for a slot that holds no cheat, so such a slot shows as a blank
// row. To bind a row, declare its handler in its
// subsystem's header, include that header here and set its entry below:
// one line, in slot order.
#include "capture/capture_rows.h"
#include "core/menu.h"
#include "core/menu_page_jump.h"
#include "game/builtin_rows.h"
#include "game/construction_mode.h"
#include "script/construction_cheat.h"
#include "script/user_cheat_rows.h"
#include "tools/hex_editor_rows.h"
#include "tools/memory_tool_rows.h"

namespace {

constexpr SlotHandlerTable BuildHandlerTable() {
  SlotHandlerTable table = {};
  for (RowHandler& handler : table.handlers) handler = UserCheatRow;
  table.handlers[kInfiniteHealthSlot] = InfiniteHealthRow;
  table.handlers[kWantedLevelSlot] = WantedLevelRow;
  table.handlers[kTimeSlot] = TimeRow;
  table.handlers[kRhinoSpawnSlot] = RhinoSpawnRow;
  table.handlers[kTrashmasterSpawnSlot] = TrashmasterSpawnRow;
  table.handlers[kCoordinatesSlot] = CoordinatesRow;
  table.handlers[kTeleportSlot] = TeleportRow;
  table.handlers[kStepThroughWallSlot] = StepThroughWallRow;
  table.handlers[kSuperJumpSlot] = SuperJumpRow;
  table.handlers[kScreenshotSlot] = ScreenshotRow;
  table.handlers[kVideoRecorderSlot] = VideoRecorderRow;
  table.handlers[kGravitySlot] = GravityRow;
  table.handlers[kWalkingSpeedSlot] = WalkingSpeedRow;
  table.handlers[kAutomaticFlipSlot] = AutomaticFlipRow;
  table.handlers[kNeverFallOffBikeSlot] = NeverFallOffBikeRow;
  table.handlers[kCarStateSlot] = CarStateRow;
  table.handlers[kHeavyVehicleSlot] = HeavyVehicleRow;
  table.handlers[kRocketBoostSlot] = RocketBoostRow;
  table.handlers[kHoverCarsSlot] = HoverCarsRow;
  table.handlers[kGameplaySpeedSlot] = GameplaySpeedRow;
  table.handlers[kDriveOnWallsSlot] = DriveOnWallsRow;
  for (int slot = kFirstMenuColourSlot; slot <= kLastMenuColourSlot; ++slot) table.handlers[slot] = MenuColourRow;
  table.handlers[kToolsPage] = GoToUserCheatsRow;
  table.handlers[kConstructionSlot] = ConstructionRow;
  table.handlers[kHexEditorSlot] = HexEditorRow;
  table.handlers[kHexEditPlayerObjectSlot] = HexEditPlayerObjectRow;
  table.handlers[kHexEditPlayerCarSlot] = HexEditPlayerCarRow;
  table.handlers[kValueTypeSlot] = ValueTypeRow;
  table.handlers[kEnterCheatSlot] = EnterCheatRow;
  table.handlers[kRunComparisonSlot] = RunComparisonRow;
  for (int slot = kFirstCaptureSlot; slot <= kLastCaptureSlot; ++slot) table.handlers[slot] = CaptureRow;
  table.handlers[kClearCapturesSlot] = ClearCapturesRow;
  table.handlers[kUserCheatsPage] = GoToCheatMakerRow;
  table.handlers[kFileRowSlot] = FileRow;
  int16_t nextOwn = kSlotCount;
  for (int slot = kSlotCount - 1; slot >= 0; --slot) {
    if (table.handlers[slot] != UserCheatRow) nextOwn = static_cast<int16_t>(slot);
    table.nextOwnRow[slot] = nextOwn;
  }
  return table;
}

}  // namespace

constinit const SlotHandlerTable SlotHandlers = BuildHandlerTable();
