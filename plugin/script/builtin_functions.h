// The built-in script functions: the only way a script reaches the game.
#pragma once

#include "script/script_value.h"

// [start, end) is a whole trimmed operand that ends with ')' and does not
// begin with '('. Finds the function by its name (names tried in a fixed
// order, blanks allowed before '('), checks the argument count before any
// argument is evaluated, then runs the function, which evaluates its
// arguments left to right. False once an error was reported, or when an
// argument is missing at the final ')' (that failure has no message of its
// own). A call counts as further nesting levels of the statement.
bool CallBuiltin(const char* start, const char* end, ScriptValue& result);
