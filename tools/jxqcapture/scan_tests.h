// The tests of a search. Each --test text becomes one or more conditions,
// and an address matches when every condition holds there, as on the
// console, where a capture's selector is one condition.
//
// The console's relation: "K OP R", K a capture, OP one of == != < >, R a
// capture (a bare number from 1 to 10) or a typed value (any other number,
// or "value N" for one from 1 to 10). Beyond it: <= and >=; "K between A B";
// and "[K] changed|unchanged|increased|decreased [by N] [from J]", which
// compares K with capture J (K - 1 unless named), or without K every
// capture with the one before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scan_types.h"

namespace jxqcapture {

enum class CompareOp : uint8_t { kEqual, kNotEqual, kLess, kGreater, kLessEqual, kGreaterEqual };

enum class ConditionForm : uint8_t {
  kCaptures,    // v(left) OP v(right)
  kValue,       // v(left) OP the typed value
  kDifference,  // v(left) == v(right) + the typed value ("increased by N")
};

// A typed value in the comparison domain of the type: 32-bit signed or
// unsigned for integers (kept in 64 bits so a difference can be negative),
// single precision for floats.
struct TypedValue {
  int64_t integer = 0;
  float real = 0.0f;
};

struct Condition {
  ConditionForm form;
  CompareOp op;
  int left;   // capture index from 0
  int right;  // capture index from 0; unused for kValue
  TypedValue value;
};

// Appends the conditions of one test text for captureCount captures of the
// given type. False with a message for a text that is no test, a value
// that the type cannot hold, or a capture that is not given.
bool ParseTest(const std::string& text, const ScanType& type, int captureCount, std::vector<Condition>* conditions,
               std::string* error);

}  // namespace jxqcapture
