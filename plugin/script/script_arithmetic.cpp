/*
 * Computes one two-operand step for the expression evaluator and leaves the result in the left
 * operand. Balancing comes first, so left's type alone then picks the float or the integer path.
 * An operator that cannot be applied is reported before any arithmetic is done, and the caller
 * gives up on false.
 */
#include "script/script_arithmetic.h"

#include <cstdint>

#include "script/script_error.h"

namespace {

// Null means the operator also takes floats, so the lookup doubles as the float path's type test.
const char* IntegerOnlyMessage(ScriptOperator op, bool compound) {
  switch (op) {
    case kOpRemainder: return compound ? "operator %= requires integer values" : "operator % requires integer values";
    case kOpAnd: return compound ? "operator &= requires integer values" : "operator & requires integer values";
    case kOpXor: return compound ? "operator ^= requires integer values" : "operator ^ requires integer values";
    case kOpOr: return compound ? "operator |= requires integer values" : "operator | requires integer values";
    case kOpShiftLeft:
      return compound ? "operator <<= requires integer values" : "operators << and >> require integer values";
    case kOpShiftRight:
      return compound ? "operator >>= requires integer values" : "operators << and >> require integer values";
    default: return nullptr;
  }
}

// Integer results are computed on the unsigned pattern, so overflow wraps
// as on the console instead of being undefined.
uint32_t Bits(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

bool ApplyArithmetic(ScriptOperator op, ScriptValue& left, ScriptValue right, const char* at, bool compound) {
  Balance(left, right);
  // The result is a computed value, so it must not stay assignable; a compound assignment has
  // already kept its own pointer to the variable.
  left.variable = nullptr;
  if (left.isFloat) {
    if (const char* message = IntegerOnlyMessage(op, compound)) {
      ReportScriptError(message, at);
      return false;
    }
    switch (op) {
      case kOpAdd: left.real += right.real; break;
      case kOpSubtract: left.real -= right.real; break;
      case kOpMultiply: left.real *= right.real; break;
      // Of the arithmetic operators only division is left here. A zero divisor is reported for
      // integers only.
      default: left.real /= right.real; break;
    }
    return true;
  }
  int32_t a = left.integer;
  int32_t b = right.integer;
  if ((op == kOpDivide || op == kOpRemainder) && b == 0) {
    ReportScriptError("division by zero", at);
    return false;
  }
  switch (op) {
    case kOpAdd: a = static_cast<int32_t>(Bits(a) + Bits(b)); break;
    case kOpSubtract: a = static_cast<int32_t>(Bits(a) - Bits(b)); break;
    case kOpMultiply: a = static_cast<int32_t>(Bits(a) * Bits(b)); break;
    // The one quotient that does not fit, INT32_MIN / -1, wraps to itself.
    case kOpDivide: a = b == -1 ? static_cast<int32_t>(0u - Bits(a)) : a / b; break;
    // INT32_MIN % -1 would overflow like the quotient, and every remainder by -1 is 0.
    case kOpRemainder: a = b == -1 ? 0 : a % b; break;
    case kOpAnd: a &= b; break;
    case kOpXor: a ^= b; break;
    case kOpOr: a |= b; break;
    // The count is taken modulo 32, since shifting by 32 or more is undefined: 1 << 33 gives 2.
    case kOpShiftLeft: a = static_cast<int32_t>(Bits(a) << (b & 31)); break;
    // Arithmetic: the sign is copied in.
    default: a = a >> (b & 31); break;
  }
  left.integer = a;
  return true;
}
