// The "Type: " row: the element type that the comparison and the cheat maker
// share.
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "tools/memory_tool_rows.h"
#include "tools/value_type.h"

void ValueTypeRow(RowContext& row, RowResult&) {
  if (!row.visible) return;
  Print("Type: ");
  Print(CurrentValueType().name);
  if (!row.selected) return;
  CopyString(RowHint, " LEFT/RIGHT = Change Type  ");
  if ((Pad.slowRepeat & PSP_CTRL_LEFT) && Loop.valueType > 0) Loop.valueType--;
  if ((Pad.slowRepeat & PSP_CTRL_RIGHT) && Loop.valueType < kValueTypeCount - 1) Loop.valueType++;
}
