// The expression evaluator. It works on the cheat text itself, recursively:
// it finds the operator of lowest precedence outside parentheses and quotes,
// splits the range there and evaluates the sides. A range without such an
// operator is a unary expression or a primary: a literal, a name, a
// parenthesised expression or a call of a built-in function.
#pragma once

#include <cstdint>

#include "script/script_value.h"

enum ScriptOperator : uint8_t {
  kOpNone,
  kOpComma,
  kOpAssign,
  kOpAddAssign,
  kOpSubtractAssign,
  kOpMultiplyAssign,
  kOpDivideAssign,
  kOpRemainderAssign,
  kOpAndAssign,
  kOpXorAssign,
  kOpOrAssign,
  kOpShiftLeftAssign,
  kOpShiftRightAssign,
  kOpConditional,
  kOpLogicalOr,
  kOpLogicalAnd,
  kOpOr,
  kOpXor,
  kOpAnd,
  kOpEqual,
  kOpNotEqual,
  kOpLess,
  kOpGreater,
  kOpLessEqual,
  kOpGreaterEqual,
  kOpShiftLeft,
  kOpShiftRight,
  kOpAdd,
  kOpSubtract,
  kOpMultiply,
  kOpDivide,
  kOpRemainder,
  kOpNot,
  kOpComplement,
  kOpIncrement,
  kOpDecrement,
  kOpOpenParenthesis,
  kOpCloseParenthesis,
};

// Lower binds more loosely: 1 ',' ... 13 '* / %', 14 unary, 15 parentheses,
// 99 for kOpNone.
int OperatorPrecedence(ScriptOperator op);

// The operator that begins at position in the range that begins at start,
// or kOpNone. The character after position may lie past the range's end.
ScriptOperator OperatorAt(const char* start, const char* position);

// Evaluates [start, end) into result; false once an error was reported.
// result must hold a value on entry: if its variable field is
// kCreateIfMissing, an undeclared name forming the whole range is created.
// Every entry clears result to the integer 0 first.
bool EvaluateExpression(const char* start, const char* end, ScriptValue& result);
