#include "tools/value_type.h"

#include "core/loop_state.h"

const ValueTypeInfo kValueTypes[kValueTypeCount] = {
    {"1-byte char", 1, "setchar("},   // kCharType
    {"2-byte short", 2, "setshort("}, // kShortType
    {"4-byte int", 4, "setint("},     // kIntType
    {"float", 4, "setfloat("},        // kFloatType
};

ValueType CurrentValueTypeIndex() {
  const int32_t type = Loop.valueType;
  return type >= 0 && type < kValueTypeCount ? static_cast<ValueType>(type) : kCharType;
}

const ValueTypeInfo& CurrentValueType() { return kValueTypes[CurrentValueTypeIndex()]; }
