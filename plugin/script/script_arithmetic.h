// The arithmetic of two-operand operators, shared by the plain operators and
// the compound assignments ("+=", "%=", ...).
#pragma once

#include "script/script_expression.h"
#include "script/script_value.h"

// left = left op right, for op one of + - * / % & ^ | << >>. The operands
// are balanced first; integers wrap at 32 bits. Errors are reported at at:
// the integer-only operators with a float operand (compound names the
// assignment operator in the message), and integer division or remainder by
// zero.
bool ApplyArithmetic(ScriptOperator op, ScriptValue& left, ScriptValue right, const char* at, bool compound);
