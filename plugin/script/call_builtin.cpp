#include "script/call_builtin.h"

#include "script/builtin_functions.h"
#include "script/script_nesting.h"
#include "script/script_run.h"

bool CallBuiltin(const char* start, const char* end, ScriptValue& result) {
  // The function's frames stay on the stack while it evaluates its
  // arguments, so a call counts as further nesting levels.
  ScriptNesting call(kCallNestingLevels);
  if (!call.Entered(start)) return false;
  return CallBuiltinFunction(start, end, result);
}
