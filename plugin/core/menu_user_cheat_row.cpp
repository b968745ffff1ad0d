// Until the user cheats page exists, no row draws or runs a cheat: the row
// handler draws nothing and reports no status, which is also what it does
// for every slot without a handler of its own. The user cheats page
// replaces this file with the handler that names and runs the cheats.
#include "core/menu.h"

void UserCheatRow(RowContext& /*row*/, RowResult& /*result*/) {}
