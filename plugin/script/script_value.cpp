#include "script/script_value.h"

namespace {
ScriptVar createIfMissingMarker;
}

ScriptVar* const kCreateIfMissing = &createIfMissingMarker;

int32_t TruncateToInteger(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}
