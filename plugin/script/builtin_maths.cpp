// fabs, sqrt, sin, cos, tan (whole degrees, through the angle tables), min,
// max, abs, sgn, int and rand.
#include "game/angles.h"
#include "script/builtin_call.h"
#include "script/pseudo_random.h"

namespace {

// Shared body of the one-argument float functions. The argument is converted first, so the result
// is a float even for an integer: fabs(-3) gives 3.0.
bool OfNumber(BuiltinCall& call, ScriptValue& result, float (*function)(float)) {
  float x;
  if (!NumberArgument(call, x)) return false;
  result = FloatValue(function(x));
  return true;
}

float Absolute(float x) { return x < 0.0f ? -x : x; }

// Every argument is balanced with the running value and replaces it when it
// is smaller (or larger); integers compare signed. An empty list gives 0.
bool Extreme(BuiltinCall& call, ScriptValue& result, bool largest) {
  // Needed because EvaluateArgument fails on an empty list. The result keeps the integer 0 that
  // FindAndCall put there.
  if (EmptyArgumentList(call)) return true;
  Argument argument;
  for (int32_t k = 0; k < call.count; ++k) {
    if (!EvaluateArgument(call, argument)) return false;
    ScriptValue value = argument.value;
    // The result of a call is a plain value, so it must not carry the argument's variable pointer
    // along.
    value.variable = nullptr;
    // The first argument has nothing to be compared with and becomes the running value: max(4, 9,
    // 7) goes 4, 9, 9.
    if (k == 0) {
      result = value;
      continue;
    }
    // Brings both to one type, so value.isFloat below speaks for result as well.
    Balance(value, result);
    bool smaller = value.isFloat ? value.real < result.real : value.integer < result.integer;
    bool larger = value.isFloat ? value.real > result.real : value.integer > result.integer;
    // Both comparisons are strict, so on a tie the running value stays.
    if (largest ? larger : smaller) result = value;
  }
  return true;
}

// Unlike NumberArgument this keeps the argument's type, which lets abs and sgn treat integers
// without a detour through float.
bool OneValue(BuiltinCall& call, ScriptValue& value) {
  Argument argument;
  if (!EvaluateArgument(call, argument)) return false;
  value = argument.value;
  value.variable = nullptr;
  return true;
}

}  // namespace

bool Fabs(BuiltinCall& call, ScriptValue& result) { return OfNumber(call, result, Absolute); }
bool Sqrt(BuiltinCall& call, ScriptValue& result) { return OfNumber(call, result, FastSqrt); }
bool Sin(BuiltinCall& call, ScriptValue& result) { return OfNumber(call, result, SinDeg); }
bool Cos(BuiltinCall& call, ScriptValue& result) { return OfNumber(call, result, CosDeg); }
bool Tan(BuiltinCall& call, ScriptValue& result) { return OfNumber(call, result, TanDeg); }
bool Min(BuiltinCall& call, ScriptValue& result) { return Extreme(call, result, false); }
bool Max(BuiltinCall& call, ScriptValue& result) { return Extreme(call, result, true); }

bool Abs(BuiltinCall& call, ScriptValue& result) {
  if (!OneValue(call, result)) return false;
  if (result.isFloat) {
    if (result.real < 0.0f) result.real = -result.real;
  } else if (result.integer < 0) {
    // Negated as unsigned because -(-2147483648) overflows a signed int. -5 becomes 5, while
    // -2147483648 stays as it is.
    result.integer = static_cast<int32_t>(0u - static_cast<uint32_t>(result.integer));
  }
  return true;
}

// The result is an integer for float arguments too: sgn(-0.5) gives -1.
bool Sgn(BuiltinCall& call, ScriptValue& result) {
  ScriptValue value;
  if (!OneValue(call, value)) return false;
  bool negative = value.isFloat ? value.real < 0.0f : value.integer < 0;
  bool positive = value.isFloat ? value.real > 0.0f : value.integer > 0;
  result = IntegerValue(negative ? -1 : positive ? 1 : 0);
  return true;
}

bool Int(BuiltinCall& call, ScriptValue& result) {
  if (!OneValue(call, result)) return false;
  ConvertToInteger(result);
  return true;
}

// The kNone rule has already refused any argument, so the call is not looked at.
bool Rand(BuiltinCall&, ScriptValue& result) {
  result = IntegerValue(DrawPseudoRandom());
  return true;
}
