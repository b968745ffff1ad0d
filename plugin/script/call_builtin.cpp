#include "script/call_builtin.h"

#include "script/builtin_functions.h"

bool CallBuiltin(const char* start, const char* end, ScriptValue& result) {
  return CallBuiltinFunction(start, end, result);
}
