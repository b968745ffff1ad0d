/*
 * Guards the table index: a Loop.valueType of -1 or 4 selects type 0 instead of reading outside
 * kValueTypes.
 */
#include "tools/value_type.h"

#include "core/loop_state.h"

ValueType CurrentValueTypeIndex() {
  const int32_t type = Loop.valueType;
  return type >= 0 && type < kValueTypeCount ? static_cast<ValueType>(type) : kCharType;
}

const ValueTypeInfo& CurrentValueType() { return kValueTypes[CurrentValueTypeIndex()]; }
