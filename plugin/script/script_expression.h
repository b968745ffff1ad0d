// The expression evaluator. It works on the cheat text itself, recursively:
// it finds the operator of lowest precedence outside parentheses and quotes,
// splits the range there and evaluates the sides. A range without such an
// operator is a unary expression or a primary: a literal, a name, a
// parenthesised expression or a call of a built-in function.
#pragma once

#include <cstdint>

#include "script/script_operators.h"
#include "script/script_value.h"

// Evaluates [start, end) into result; false once an error was reported.
// result must hold a value on entry: if its variable field is
// kCreateIfMissing, an undeclared name forming the whole range is created.
// Every entry clears result to the integer 0 first.
bool EvaluateExpression(const char* start, const char* end, ScriptValue& result);
