// One call of a built-in function while it runs, and how its arguments are
// read. Shared by the function groups (memory, objects, maths, strings); the
// dispatcher in builtin_functions.cpp finds the function and checks the
// argument count before any argument is evaluated.
#pragma once

#include <cstdint>

#include "script/script_value.h"

struct BuiltinCall {
  const char* start;   // the function's name: errors about the call are reported here
  const char* cursor;  // where the next argument's text begins
  const char* close;   // the call's final ')'
  int32_t count;       // arguments by the comma count ("()" is one)
};

// An evaluated argument and its first non-blank character, where errors
// about it are reported.
struct Argument {
  ScriptValue value;
  const char* at;
};

typedef bool (*BuiltinFunction)(BuiltinCall& call, ScriptValue& result);

// Evaluates the text from the cursor to the next ',' or ')' at depth 0
// (quoted text skipped, never past the final ')') and moves the cursor past
// that character. When the cursor already stands at the final ')' the call
// fails without a message of its own.
bool EvaluateArgument(BuiltinCall& call, Argument& argument);

// The argument kinds. An address must be an integer ("address required")
// inside script memory ("address out of range"); both checks are skipped
// once the statement found the player on foot (vehicleMissing).
bool AddressArgument(BuiltinCall& call, Argument& argument, uint32_t& address);
// Any number, converted to a float.
bool NumberArgument(BuiltinCall& call, float& value);
// An integer that must not be a float ("expected an int").
bool StrictIntegerArgument(BuiltinCall& call, Argument& argument);

// True when only blanks stand between the call's parentheses.
bool EmptyArgumentList(const BuiltinCall& call);

// The functions, by group.
bool GetChar(BuiltinCall& call, ScriptValue& result);
bool GetShort(BuiltinCall& call, ScriptValue& result);
bool GetInt(BuiltinCall& call, ScriptValue& result);
bool GetFloat(BuiltinCall& call, ScriptValue& result);
bool SetChar(BuiltinCall& call, ScriptValue& result);
bool SetShort(BuiltinCall& call, ScriptValue& result);
bool SetInt(BuiltinCall& call, ScriptValue& result);
bool SetFloat(BuiltinCall& call, ScriptValue& result);
bool SetHex(BuiltinCall& call, ScriptValue& result);

bool Teleport(BuiltinCall& call, ScriptValue& result);
bool Off(BuiltinCall& call, ScriptValue& result);
bool MoveTo(BuiltinCall& call, ScriptValue& result);
bool Move(BuiltinCall& call, ScriptValue& result);
bool PlaceObject(BuiltinCall& call, ScriptValue& result);
bool SelectObject(BuiltinCall& call, ScriptValue& result);
bool PropagateSelectedObject(BuiltinCall& call, ScriptValue& result);

bool Fabs(BuiltinCall& call, ScriptValue& result);
bool Sqrt(BuiltinCall& call, ScriptValue& result);
bool Sin(BuiltinCall& call, ScriptValue& result);
bool Cos(BuiltinCall& call, ScriptValue& result);
bool Tan(BuiltinCall& call, ScriptValue& result);
bool Min(BuiltinCall& call, ScriptValue& result);
bool Max(BuiltinCall& call, ScriptValue& result);
bool Abs(BuiltinCall& call, ScriptValue& result);
bool Sgn(BuiltinCall& call, ScriptValue& result);
bool Int(BuiltinCall& call, ScriptValue& result);
bool Rand(BuiltinCall& call, ScriptValue& result);

bool MemCpy(BuiltinCall& call, ScriptValue& result);
bool MemMove(BuiltinCall& call, ScriptValue& result);
bool MemSet(BuiltinCall& call, ScriptValue& result);
bool MemCmp(BuiltinCall& call, ScriptValue& result);
bool StrCpy(BuiltinCall& call, ScriptValue& result);
bool StrNCpy(BuiltinCall& call, ScriptValue& result);
bool StrCat(BuiltinCall& call, ScriptValue& result);
bool StrNCat(BuiltinCall& call, ScriptValue& result);
bool StrCmp(BuiltinCall& call, ScriptValue& result);
bool StrNCmp(BuiltinCall& call, ScriptValue& result);
bool StrChr(BuiltinCall& call, ScriptValue& result);
bool StrRChr(BuiltinCall& call, ScriptValue& result);
bool StrLen(BuiltinCall& call, ScriptValue& result);
