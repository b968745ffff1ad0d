// Which handler runs each slot. Slots 0..202 have an entry here; a slot
// without a handler of its own keeps the user cheat row handler, which draws
// nothing for it, so it shows as a blank row. To bind a row, declare its
// handler in its subsystem's header and set its entry below.
#include "core/menu.h"
#include "core/menu_page_jump.h"

namespace {

struct HandlerTable {
  RowHandler handlers[kOwnHandlerSlots];
};

constexpr HandlerTable BuildHandlerTable() {
  HandlerTable table = {};
  for (RowHandler& handler : table.handlers) handler = UserCheatRow;
  table.handlers[kToolsPage] = GoToUserCheatsRow;
  table.handlers[kUserCheatsPage] = GoToCheatMakerRow;
  return table;
}

constexpr HandlerTable kHandlerTable = BuildHandlerTable();

}  // namespace

RowHandler RowHandlerFor(int slot) {
  if (slot < kOwnHandlerSlots) return kHandlerTable.handlers[slot];
  return UserCheatRow;
}
