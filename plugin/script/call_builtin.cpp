// The functions themselves come with their own file set; until then every
// call names an unknown function.
#include "script/call_builtin.h"

#include "script/script_error.h"

bool CallBuiltin(const char* start, const char* end, ScriptValue& /*result*/) {
  const char* open = start;
  while (open < end && *open != '(') ++open;
  if (open == end) {
    ReportScriptError("unbalanced right parenthesis", end - 1);
    return false;
  }
  ReportScriptError("unknown function name", start);
  return false;
}
