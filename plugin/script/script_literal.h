// Literals of the script language: numbers (hexadecimal, binary, decimal,
// float) and character constants.
#pragma once

#include "script/script_value.h"

enum LiteralResult {
  kNotLiteral,    // the operand is something else: an expression, a name, ...
  kLiteral,       // result holds the value
  kLiteralError,  // an error was reported
};

// Reads the trimmed operand [start, end) as a number literal. Hexadecimal
// integers from 0x08000000 to 0x09FFFFFF are build-1 game addresses and come
// back translated for the running build.
LiteralResult ReadNumberLiteral(const char* start, const char* end, ScriptValue& result);

// A character constant: the operand starts with a single quote and the quote
// that closes it is its last character.
bool IsCharConstant(const char* start, const char* end);
// Up to four characters, shifted in left to right; false once an error was
// reported.
bool ReadCharConstant(const char* start, const char* end, ScriptValue& result);
