// The three tools page rows that open the hex editor. None has an ON/OFF
// status; after the editor returns the rest of the frame's walk is skipped,
// since the game went on while the editor was open.
#include "tools/hex_editor_rows.h"

#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/game_refs.h"
#include "game/print_address.h"
#include "tools/hex_editor.h"

namespace {

bool Opens(const RowContext& row) { return row.selected && Pad.pressed == PSP_CTRL_CROSS; }

void OpenEditor(RowResult& result, uint32_t object) {
  RunHexEditor(object);
  result.stopWalk = true;
}

}  // namespace

void HexEditorRow(RowContext& row, RowResult& result) {
  if (!row.visible) return;
  Print("Hex Editor");
  if (Opens(row)) OpenEditor(result, kNoObject);
}

void HexEditPlayerObjectRow(RowContext& row, RowResult& result) {
  if (!row.visible) return;
  Print("Hex Edit PlayerObject (");
  PrintAddress(GameRefs.PlayerObject);
  Print(")");
  if (Opens(row)) OpenEditor(result, GameRefs.PlayerObject);
}

void HexEditPlayerCarRow(RowContext& row, RowResult& result) {
  if (!row.visible) return;
  const uint32_t car = GameRefs.PlayerCar;
  Print("Hex Edit PlayerCar");
  if (car == 0) return;
  Print(" (");
  PrintAddress(car);
  Print(")");
  if (Opens(row)) OpenEditor(result, car);
}
