// Calls of the built-in script functions: the only way a script reaches the
// game.
#pragma once

#include "script/script_value.h"

// [start, end) is a whole trimmed operand that ends with ')' and does not
// begin with '('. Identifies the function by its name, evaluates the
// arguments and calls it; false once an error was reported.
bool CallBuiltin(const char* start, const char* end, ScriptValue& result);
