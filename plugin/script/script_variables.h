// The variable table: one for the whole plug-in, shared by all cheats, never
// cleared while the plug-in runs. A variable is found by its 32-bit key,
// NameHash of its name XOR the running cheat's key; names are not stored.
#pragma once

#include <cstdint>

#include "script/script_value.h"

constexpr int kMaxScriptVariables = 500;

struct ScriptVariableEntry {
  uint32_t key;
  ScriptVar var;
};

struct ScriptVariableTable {
  ScriptVariableEntry entries[kMaxScriptVariables];  // in creation order
  int32_t count;
};
extern ScriptVariableTable ScriptVariables;

enum VariableLookup {
  kVariableFound,
  kVariableInvalidName,  // not a name start followed by name characters
  kVariableUndeclared,   // not found, and create was clear
  kVariableTableFull,    // not found, and the table holds 500 entries
};

// The variable named by [start, end) in the running cheat, created holding
// the integer 0 when missing and create is set.
VariableLookup FindVariable(const char* start, const char* end, bool create, ScriptVar** found);
