/*
 * Finds a cheat's variables by hashed key, appends missing ones on request and charges the search
 * as steps.
 */
#include "script/script_variables.h"

#include "script/script_run.h"
#include "script/script_text.h"

ScriptVariableTable ScriptVariables;

VariableLookup FindVariable(const char* start, const char* end, bool create, ScriptVar** found) {
  if (start >= end || !IsNameStart(*start)) return kVariableInvalidName;
  for (const char* p = start + 1; p < end; ++p) {
    if (!IsNameChar(*p)) return kVariableInvalidName;
  }
  // The same name under another run key is another variable.
  uint32_t key = NameHash(start, end) ^ ScriptRun.key;
  for (int i = ScriptVariables.count - 1; i >= 0; --i) {
    if (ScriptVariables.entries[i].key == key) {
      // The newest entries are cheapest: with 100 entries, a hit at index 91 costs 9 / 8 = 1 step.
      AddScriptSteps((ScriptVariables.count - i) / kVariablesPerStep);
      *found = &ScriptVariables.entries[i].var;
      return kVariableFound;
    }
  }
  AddScriptSteps(ScriptVariables.count / kVariablesPerStep);
  if (!create) return kVariableUndeclared;
  if (ScriptVariables.count == kMaxScriptVariables) return kVariableTableFull;
  ScriptVariableEntry& entry = ScriptVariables.entries[ScriptVariables.count++];
  entry.key = key;
  entry.var.value = IntegerValue(0);
  // Entries never move within the table, so this self-pointer stays valid.
  entry.var.value.variable = &entry.var;
  *found = &entry.var;
  return kVariableFound;
}
