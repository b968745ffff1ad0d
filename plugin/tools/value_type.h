// The element type of the tools page: what the memory comparison reads at
// each address and what the cheat maker writes. The choice is Loop.valueType
// (0 when the plug-in starts), changed on the "Type: " row.
#pragma once

#include <cstdint>

enum ValueType : int32_t {
  kCharType = 0,   // signed 8-bit, widened to 32 bits
  kShortType = 1,  // signed 16-bit, widened to 32 bits
  kIntType = 2,    // signed 32-bit
  kFloatType = 3,  // single precision
};
constexpr int kValueTypeCount = 4;

// Every fact about a type, in ValueType order.
struct ValueTypeInfo {
  const char* name;    // shown on the "Type: " row and as the cheat maker's value dialog title
  uint32_t size;       // bytes; also the comparison's step and the cheat address's alignment
  const char* setter;  // the script function the cheat maker writes, with its "("
};
inline constexpr ValueTypeInfo kValueTypes[kValueTypeCount] = {
    {"1-byte char", 1, "setchar("},    // kCharType
    {"2-byte short", 2, "setshort("},  // kShortType
    {"4-byte int", 4, "setint("},      // kIntType
    {"float", 4, "setfloat("},         // kFloatType
};

// The current type's facts: Loop.valueType, taken as type 0 if it ever held
// anything outside 0..3.
const ValueTypeInfo& CurrentValueType();
ValueType CurrentValueTypeIndex();
