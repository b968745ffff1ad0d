// Float to integer, defined for every float. A plain conversion of a value
// the integer cannot hold is undefined, and on the console's MIPS it gives
// other numbers than on a desktop, so every conversion of a float that a
// script, a cheat or the game may have written goes through here. The
// simulator's stand-in game and tools share the header: it is the rule for
// every float-to-integer conversion in the project, not a plug-in internal.
#pragma once

#include <cstdint>

// Truncated toward zero. Values the integer cannot hold saturate and NaN
// gives 0.
inline int32_t TruncateToInteger(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}
