// Every fact about the script's operators in one table, indexed by the
// operator: its text, its length, how tightly it binds, what a compound
// assignment applies and how the evaluator splits a range at it. The
// scanner's character lookups are made from the same table.
#pragma once

#include <cstdint>

// Kept in the order of kOperators (script_operators.cpp).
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
  kOperatorCount
};

// How tightly an operator binds: a range is split at the loosest one.
enum Precedence : uint8_t {
  kPrecedenceComma = 1,
  kPrecedenceAssignment,
  kPrecedenceConditional,
  kPrecedenceLogicalOr,
  kPrecedenceLogicalAnd,
  kPrecedenceOr,
  kPrecedenceXor,
  kPrecedenceAnd,
  kPrecedenceEquality,
  kPrecedenceRelational,
  kPrecedenceShift,
  kPrecedenceAdditive,
  kPrecedenceMultiplicative,
  kPrecedenceUnary,        // never splits a range: a unary expression
  kPrecedenceParenthesis,  // never splits a range: a parenthesised expression
  kPrecedenceNone = 99,    // no operator
};

// How the evaluator splits a range at the operator.
enum OperatorSplit : uint8_t {
  kSplitNever,  // unary operators, parentheses, no operator
  kSplitSequence,
  kSplitConditional,
  kSplitLogical,
  kSplitComparison,
  kSplitArithmetic,
  kSplitAssignment,
};

struct OperatorFacts {
  const char* text;             // as written
  uint8_t length;               // of text
  Precedence precedence;
  ScriptOperator compoundBase;  // what a compound assignment applies; kOpNone for every other operator
  OperatorSplit split;
};

// In the order of ScriptOperator.
inline constexpr OperatorFacts kOperators[] = {
    {"", 0, kPrecedenceNone, kOpNone, kSplitNever},                                 // kOpNone
    {",", 1, kPrecedenceComma, kOpNone, kSplitSequence},                            // kOpComma
    {"=", 1, kPrecedenceAssignment, kOpNone, kSplitAssignment},                     // kOpAssign
    {"+=", 2, kPrecedenceAssignment, kOpAdd, kSplitAssignment},                     // kOpAddAssign
    {"-=", 2, kPrecedenceAssignment, kOpSubtract, kSplitAssignment},                // kOpSubtractAssign
    {"*=", 2, kPrecedenceAssignment, kOpMultiply, kSplitAssignment},                // kOpMultiplyAssign
    {"/=", 2, kPrecedenceAssignment, kOpDivide, kSplitAssignment},                  // kOpDivideAssign
    {"%=", 2, kPrecedenceAssignment, kOpRemainder, kSplitAssignment},               // kOpRemainderAssign
    {"&=", 2, kPrecedenceAssignment, kOpAnd, kSplitAssignment},                     // kOpAndAssign
    {"^=", 2, kPrecedenceAssignment, kOpXor, kSplitAssignment},                     // kOpXorAssign
    {"|=", 2, kPrecedenceAssignment, kOpOr, kSplitAssignment},                      // kOpOrAssign
    {"<<=", 3, kPrecedenceAssignment, kOpShiftLeft, kSplitAssignment},              // kOpShiftLeftAssign
    {">>=", 3, kPrecedenceAssignment, kOpShiftRight, kSplitAssignment},             // kOpShiftRightAssign
    {"?", 1, kPrecedenceConditional, kOpNone, kSplitConditional},                   // kOpConditional
    {"||", 2, kPrecedenceLogicalOr, kOpNone, kSplitLogical},                        // kOpLogicalOr
    {"&&", 2, kPrecedenceLogicalAnd, kOpNone, kSplitLogical},                       // kOpLogicalAnd
    {"|", 1, kPrecedenceOr, kOpNone, kSplitArithmetic},                             // kOpOr
    {"^", 1, kPrecedenceXor, kOpNone, kSplitArithmetic},                            // kOpXor
    {"&", 1, kPrecedenceAnd, kOpNone, kSplitArithmetic},                            // kOpAnd
    {"==", 2, kPrecedenceEquality, kOpNone, kSplitComparison},                      // kOpEqual
    {"!=", 2, kPrecedenceEquality, kOpNone, kSplitComparison},                      // kOpNotEqual
    {"<", 1, kPrecedenceRelational, kOpNone, kSplitComparison},                     // kOpLess
    {">", 1, kPrecedenceRelational, kOpNone, kSplitComparison},                     // kOpGreater
    {"<=", 2, kPrecedenceRelational, kOpNone, kSplitComparison},                    // kOpLessEqual
    {">=", 2, kPrecedenceRelational, kOpNone, kSplitComparison},                    // kOpGreaterEqual
    {"<<", 2, kPrecedenceShift, kOpNone, kSplitArithmetic},                         // kOpShiftLeft
    {">>", 2, kPrecedenceShift, kOpNone, kSplitArithmetic},                         // kOpShiftRight
    {"+", 1, kPrecedenceAdditive, kOpNone, kSplitArithmetic},                       // kOpAdd
    {"-", 1, kPrecedenceAdditive, kOpNone, kSplitArithmetic},                       // kOpSubtract
    {"*", 1, kPrecedenceMultiplicative, kOpNone, kSplitArithmetic},                 // kOpMultiply
    {"/", 1, kPrecedenceMultiplicative, kOpNone, kSplitArithmetic},                 // kOpDivide
    {"%", 1, kPrecedenceMultiplicative, kOpNone, kSplitArithmetic},                 // kOpRemainder
    {"!", 1, kPrecedenceUnary, kOpNone, kSplitNever},                               // kOpNot
    {"~", 1, kPrecedenceUnary, kOpNone, kSplitNever},                               // kOpComplement
    {"++", 2, kPrecedenceUnary, kOpNone, kSplitNever},                              // kOpIncrement
    {"--", 2, kPrecedenceUnary, kOpNone, kSplitNever},                              // kOpDecrement
    {"(", 1, kPrecedenceParenthesis, kOpNone, kSplitNever},                         // kOpOpenParenthesis
    {")", 1, kPrecedenceParenthesis, kOpNone, kSplitNever},                         // kOpCloseParenthesis
};
static_assert(sizeof kOperators / sizeof kOperators[0] == kOperatorCount, "one row per operator, in enum order");

constexpr const OperatorFacts& Operator(ScriptOperator op) { return kOperators[op]; }

// The operator that begins at position in the range that begins at start,
// or kOpNone. Two-character operators win over one-character ones, and a
// '+' or '-' is a sign unless something that can end an operand stands
// before it. The character after position may lie past the range's end.
ScriptOperator OperatorAt(const char* start, const char* position);
