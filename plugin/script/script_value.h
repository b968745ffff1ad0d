// The value of every script expression and the content of every variable.
#pragma once

#include <cstdint>

#include "core/float_to_integer.h"

struct ScriptVar;

struct ScriptValue {
  int32_t integer;      // the value while isFloat is 0
  int32_t isFloat;      // non-zero: the value is real
  float real;           // the value while isFloat is set
  ScriptVar* variable;  // set when read straight from a variable: assignable
};

// A variable: a value whose variable field refers to the variable itself.
struct ScriptVar {
  ScriptValue value;
};

// Put in a result's variable field before evaluating the left side of a
// plain '=': an undeclared name that forms the whole range is then created.
extern ScriptVar* const kCreateIfMissing;

inline ScriptValue IntegerValue(int32_t v) { return ScriptValue{v, 0, 0.0f, nullptr}; }
inline ScriptValue FloatValue(float v) { return ScriptValue{0, 1, v, nullptr}; }

inline void ConvertToFloat(ScriptValue& v) {
  if (!v.isFloat) {
    v.real = static_cast<float>(v.integer);
    v.isFloat = 1;
  }
}
inline void ConvertToInteger(ScriptValue& v) {
  if (v.isFloat) {
    v.integer = TruncateToInteger(v.real);
    v.isFloat = 0;
  }
}
// If exactly one of the two is a float, the other becomes one too.
inline void Balance(ScriptValue& a, ScriptValue& b) {
  if (a.isFloat && !b.isFloat) ConvertToFloat(b);
  if (b.isFloat && !a.isFloat) ConvertToFloat(a);
}
inline bool IsTrue(const ScriptValue& v) { return v.isFloat ? v.real != 0.0f : v.integer != 0; }
