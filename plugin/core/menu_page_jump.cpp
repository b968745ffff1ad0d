#include "core/menu_page_jump.h"

#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"

namespace {

// Visible only: a page jump has no effect to apply and no status. The walk
// stops after the jump, since the rest of it was laid out for the old page.
void PageJumpRow(const RowContext& row, RowResult& result, const char* label, int page) {
  if (!row.visible) return;
  Print(label);
  if (row.selected && Pad.pressed == PSP_CTRL_CROSS) {
    SetPage(page, false);
    result.stopWalk = true;
  }
}

}  // namespace

void GoToUserCheatsRow(RowContext& row, RowResult& result) {
  PageJumpRow(row, result, "Go to User Cheats", kUserCheatsPage);
}

void GoToCheatMakerRow(RowContext& row, RowResult& result) {
  PageJumpRow(row, result, "Go to Cheat Maker", kToolsPage);
}
