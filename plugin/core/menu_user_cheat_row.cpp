// Without cheat files there is no cheat behind any user cheat row, so the
// row handler draws nothing and reports no status, which is also what it
// does for every slot without a handler of its own. The user cheats page
// replaces this file with the handler that names and runs the cheats.
#include "core/menu_user_cheat_row.h"

#include "core/menu.h"

int32_t StandInUserCheatCount;

void UserCheatRow(RowContext& /*row*/, RowResult& /*result*/) {}

int UserCheatCount() { return StandInUserCheatCount; }
