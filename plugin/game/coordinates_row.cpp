// Display Coordinates: one green line at the top of the screen with the
// player's position, the game's frame rate and the vehicle's speed. It is
// drawn whether the menu is open or not, but never into a video recording.
#include "core/console_memory.h"
#include "core/float_to_integer.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "game/builtin_rows.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_refs.h"

namespace {

constexpr uint32_t kCoordinatesColour = 0x00FF00;

void DrawCoordinateLine() {
  SaveCursor();
  SetCursorCell(0, Menu.menuOpen ? 1 : 0);  // under the title while the menu is open
  MoveCursorY(2);
  Overlay.foreground = kCoordinatesColour;
  Overlay.fill = false;
  const uint32_t player = GameRefs.PlayerObject;
  Print("(");
  PrintFloat2(ReadFloat(player + kPositionX));
  Print(", ");
  PrintFloat2(ReadFloat(player + kPositionY));
  Print(", ");
  PrintFloat2(ReadFloat(player + kPositionZ));
  Print(")");
  const float frameStep = ReadFloat(GameAddresses[kFrameTimeStepAddress]);
  if (frameStep > 0.001f) {
    const float timeScale = ReadFloat(GameAddresses[kTimeScaleAddress]);
    PrintFormatted("  fps %d", static_cast<int>(TruncateToInteger(timeScale * 100.0f / frameStep)));
  }
  if (GameRefs.PlayerCar != 0) PrintFormatted(" speed %3d", static_cast<int>(TruncateToInteger(GameRefs.CarSpeed * 100.0f)));
  RestoreCursor();
}

}  // namespace

void CoordinatesRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  if (row.enabled && !Loop.videoRecording) DrawCoordinateLine();
  if (row.visible) Print("Display Coordinates");
}
