// Which handler runs each slot: the one place where the subsystems' rows
// meet the menu. Every slot has an entry here; slots 203..501 and every slot
// without a handler of its own keep the user cheat row handler, which draws
// nothing for a slot that holds no cheat, so such a slot shows as a blank
// row. To bind a row, declare its handler in its
// subsystem's header, include that header here and bind it below:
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
  // Which slots have a row of their own, kept beside the handlers: function
  // addresses cannot be compared while the table is built at compile time
  // in every build (the sanitizers' among them).
  bool own[kSlotCount] = {};
  auto bind = [&table, &own](int slot, RowHandler handler) {
    table.handlers[slot] = handler;
    own[slot] = true;
  };
  bind(kInfiniteHealthSlot, InfiniteHealthRow);
  bind(kWantedLevelSlot, WantedLevelRow);
  bind(kTimeSlot, TimeRow);
  bind(kRhinoSpawnSlot, RhinoSpawnRow);
  bind(kTrashmasterSpawnSlot, TrashmasterSpawnRow);
  bind(kCoordinatesSlot, CoordinatesRow);
  bind(kTeleportSlot, TeleportRow);
  bind(kStepThroughWallSlot, StepThroughWallRow);
  bind(kSuperJumpSlot, SuperJumpRow);
  bind(kScreenshotSlot, ScreenshotRow);
  bind(kVideoRecorderSlot, VideoRecorderRow);
  bind(kGravitySlot, GravityRow);
  bind(kWalkingSpeedSlot, WalkingSpeedRow);
  bind(kAutomaticFlipSlot, AutomaticFlipRow);
  bind(kNeverFallOffBikeSlot, NeverFallOffBikeRow);
  bind(kCarStateSlot, CarStateRow);
  bind(kHeavyVehicleSlot, HeavyVehicleRow);
  bind(kRocketBoostSlot, RocketBoostRow);
  bind(kHoverCarsSlot, HoverCarsRow);
  bind(kGameplaySpeedSlot, GameplaySpeedRow);
  bind(kDriveOnWallsSlot, DriveOnWallsRow);
  for (int slot = kFirstMenuColourSlot; slot <= kLastMenuColourSlot; ++slot) bind(slot, MenuColourRow);
  bind(kToolsPage, GoToUserCheatsRow);
  bind(kConstructionSlot, ConstructionRow);
  bind(kHexEditorSlot, HexEditorRow);
  bind(kHexEditPlayerObjectSlot, HexEditPlayerObjectRow);
  bind(kHexEditPlayerCarSlot, HexEditPlayerCarRow);
  bind(kValueTypeSlot, ValueTypeRow);
  bind(kEnterCheatSlot, EnterCheatRow);
  bind(kRunComparisonSlot, RunComparisonRow);
  for (int slot = kFirstCaptureSlot; slot <= kLastCaptureSlot; ++slot) bind(slot, CaptureRow);
  bind(kClearCapturesSlot, ClearCapturesRow);
  bind(kUserCheatsPage, GoToCheatMakerRow);
  bind(kFileRowSlot, FileRow);
  int16_t nextOwn = kSlotCount;
  for (int slot = kSlotCount - 1; slot >= 0; --slot) {
    if (own[slot]) nextOwn = static_cast<int16_t>(slot);
    table.nextOwnRow[slot] = nextOwn;
  }
  return table;
}

}  // namespace

constinit const SlotHandlerTable SlotHandlers = BuildHandlerTable();
