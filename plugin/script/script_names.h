// The built-in names of the script language: the game's objects, truth
// values, pi, the pad's button bits and this frame's pad state. They are
// matched by NameHash of the whole operand, never compared as strings, and
// are never variables.
//
// Beside held ("buttons") the pad state of this frame is readable as:
//   pressed                the change signal: the whole new state on a change, else 0
//   repeat, slowrepeat     the slow repeat signal (two names)
//   mediumrepeat           the medium repeat signal
//   fastrepeat             the fast repeat signal
//   analogx, analogy       the stick offsets divided by 100, floats -1.0..1.0
#pragma once

#include "script/script_value.h"

// True when [start, end) is a built-in name; result then holds its value.
// pcar on foot is 0 and sets vehicleMissing for the rest of the statement.
bool ReadBuiltinName(const char* start, const char* end, ScriptValue& result);
