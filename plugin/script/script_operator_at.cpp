// Classifying one position of an expression: which operator, if any, begins
// there. Two-character operators win over one-character ones, and a '+' or
// '-' is a sign unless something that can end an operand stands before it.
#include "script/script_expression.h"
#include "script/script_text.h"

namespace {

// The characters that may stand second in a two-character operator.
bool IsPairSecond(char c) {
  // OperatorAt uses this in both directions: on the next character to see whether a pair may begin
  // here, and on the current one to see whether it may be the end of a pair.
  return c == '=' || c == '<' || c == '>' || c == '|' || c == '&' || c == '+' || c == '-';
}

// kOpNone means that the two characters form no operator together. The rows for '<' and '>' stop
// at two characters; OperatorAt itself looks for the '=' that turns a shift into an assignment.
ScriptOperator PairOperator(char first, char second) {
  switch (first) {
    case '!': return second == '=' ? kOpNotEqual : kOpNone;
    case '%': return second == '=' ? kOpRemainderAssign : kOpNone;
    case '*': return second == '=' ? kOpMultiplyAssign : kOpNone;
    case '/': return second == '=' ? kOpDivideAssign : kOpNone;
    case '^': return second == '=' ? kOpXorAssign : kOpNone;
    case '=': return second == '=' ? kOpEqual : kOpNone;
    case '&': return second == '=' ? kOpAndAssign : second == '&' ? kOpLogicalAnd : kOpNone;
    case '|': return second == '=' ? kOpOrAssign : second == '|' ? kOpLogicalOr : kOpNone;
    case '+': return second == '=' ? kOpAddAssign : second == '+' ? kOpIncrement : kOpNone;
    case '-': return second == '=' ? kOpSubtractAssign : second == '-' ? kOpDecrement : kOpNone;
    case '<': return second == '=' ? kOpLessEqual : second == '<' ? kOpShiftLeft : kOpNone;
    case '>': return second == '=' ? kOpGreaterEqual : second == '>' ? kOpShiftRight : kOpNone;
    default: return kOpNone;
  }
}

ScriptOperator SingleOperator(char c) {
  switch (c) {
    case ',': return kOpComma;
    case '=': return kOpAssign;
    case '?': return kOpConditional;
    case '|': return kOpOr;
    case '^': return kOpXor;
    case '&': return kOpAnd;
    case '<': return kOpLess;
    case '>': return kOpGreater;
    case '+': return kOpAdd;
    case '-': return kOpSubtract;
    case '*': return kOpMultiply;
    case '/': return kOpDivide;
    case '%': return kOpRemainder;
    case '!': return kOpNot;
    case '~': return kOpComplement;
    case '(': return kOpOpenParenthesis;
    case ')': return kOpCloseParenthesis;
    default: return kOpNone;
  }
}

// The cast matters where char is signed: such bytes are negative there and would never compare as
// 128 or more.
bool IsHighCharacter(char c) { return static_cast<uint8_t>(c) >= 128; }

}  // namespace

// A lower number binds more loosely, and a range is split at the lowest. In a+b*c the '+' has 12
// and the '*' has 13, so the sides are a and b*c.
int OperatorPrecedence(ScriptOperator op) {
  switch (op) {
    case kOpComma: return 1;
    case kOpAssign:
    case kOpAddAssign:
    case kOpSubtractAssign:
    case kOpMultiplyAssign:
    case kOpDivideAssign:
    case kOpRemainderAssign:
    case kOpAndAssign:
    case kOpXorAssign:
    case kOpOrAssign:
    case kOpShiftLeftAssign:
    case kOpShiftRightAssign: return 2;
    case kOpConditional: return 3;
    case kOpLogicalOr: return 4;
    case kOpLogicalAnd: return 5;
    case kOpOr: return 6;
    case kOpXor: return 7;
    case kOpAnd: return 8;
    case kOpEqual:
    case kOpNotEqual: return 9;
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual: return 10;
    case kOpShiftLeft:
    case kOpShiftRight: return 11;
    case kOpAdd:
    case kOpSubtract: return 12;
    case kOpMultiply:
    case kOpDivide:
    case kOpRemainder: return 13;
    case kOpNot:
    case kOpComplement:
    case kOpIncrement:
    case kOpDecrement: return 14;
    case kOpOpenParenthesis:
    case kOpCloseParenthesis: return 15;
    case kOpNone: break;
  }
  // Higher than the value of every real operator, so a position without one cannot win a search
  // for the lowest precedence.
  return 99;
}

ScriptOperator OperatorAt(const char* start, const char* position) {
  char c = position[0];
  if (IsHighCharacter(c)) return kOpNone;
  // The text is zero-terminated, so the characters after a non-zero one can
  // always be read.
  char next = position[1];
  if (IsPairSecond(next)) {
    ScriptOperator pair = PairOperator(c, next);
    // The longest form has to be tried first: a<<=2 would otherwise be reported as a plain shift.
    // Reading position[2] is fine because next is not zero here.
    if (pair == kOpShiftLeft && position[2] == '=') return kOpShiftLeftAssign;
    if (pair == kOpShiftRight && position[2] == '=') return kOpShiftRightAssign;
    return pair;
  }
  ScriptOperator op = SingleOperator(c);
  if (op == kOpNone) return kOpNone;
  // In a==b the second '=' is followed by b, so no pair begins there and it would pass for an
  // assignment. Looking back finds "==" and rejects it. The test against start keeps the look-back
  // inside the range.
  if (IsPairSecond(c) && position > start && !IsHighCharacter(position[-1]) &&
      PairOperator(position[-1], c) != kOpNone) {
    return kOpNone;  // the second half of "==", "+=", "||", ...
  }
  if (op == kOpAdd || op == kOpSubtract) {
    // Blanks are skipped so that spacing does not change the answer: in "2 * -3" the character
    // found is '*' and the '-' is a sign, in "a - 3" it is a and the '-' subtracts.
    const char* before = position;
    while (before > start && IsBlank(before[-1])) --before;
    // Nothing but blanks stands before it in this range, so there is no left operand and it must
    // be a sign, as in -3.
    if (before == start) return kOpNone;
    char b = before[-1];
    if (b == '*' || b == '/' || b == '%') return kOpNone;
    // After "a++" or "a--" a second '+' or '-' is an operator again.
    if (b == '+' || b == '-') return before - 1 > start && before[-2] == b ? op : kOpNone;
  }
  return op;
}
