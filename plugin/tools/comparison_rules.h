// The tests of the memory comparison at one address, apart from the files
// and the screen, so that a desktop tool working on the same capture files
// finds exactly the addresses the console lists.
#pragma once

#include <cstdint>
#include <cstring>

#include "tools/capture_list.h"
#include "tools/value_type.h"

// True for 0 and for the patterns 0x0C000001..0x4F7EFFFF and
// 0x8C000001..0xCF7EFFFF: floats of magnitude above 2^-103 and at most
// 4,278,189,824.0, and positive zero. Negative zero, infinities, NaNs and
// very small or very large values are no value a game keeps.
inline bool IsPlausibleFloat(uint32_t bits) {
  return bits == 0 || (bits >= 0x0C000001u && bits <= 0x4F7EFFFFu) || (bits >= 0x8C000001u && bits <= 0xCF7EFFFFu);
}

// The element of type at bytes[0..size): types 0..2 sign-extended to 32 bits,
// type 3 as its bit pattern. Little-endian, like the console.
template <ValueType kType>
inline uint32_t ElementOf(const uint8_t* bytes) {
  if constexpr (kType == kCharType) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[0])));
  } else if constexpr (kType == kShortType) {
    int16_t value;
    std::memcpy(&value, bytes, 2);
    return static_cast<uint32_t>(static_cast<int32_t>(value));
  } else {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
  }
}
uint32_t ElementAt(const uint8_t* bytes, ValueType type);

// A typed value as an element of type: the integer itself, or for floats the
// bits of the integer converted to single precision (a typed 100 is 100.0).
inline uint32_t TypedElement(int32_t value, ValueType type) {
  if (type != kFloatType) return static_cast<uint32_t>(value);
  const float real = static_cast<float>(value);
  uint32_t bits;
  std::memcpy(&bits, &real, 4);
  return bits;
}

// The operator applied to two numbers of one kind.
template <typename T>
inline bool OperatorHolds(CompareOperator op, T a, T b) {
  switch (op) {
    case kEqual: return a == b;
    case kNotEqual: return a != b;
    case kLess: return a < b;
    case kGreater: return a > b;
  }
  return false;
}

// Whether left op right holds for two elements of type: a signed 32-bit
// comparison for types 0..2; for floats both must be plausible, then a
// single-precision comparison.
template <ValueType kType>
inline bool ElementTestHolds(CompareOperator op, uint32_t left, uint32_t right) {
  if constexpr (kType == kFloatType) {
    if (!IsPlausibleFloat(left) || !IsPlausibleFloat(right)) return false;
    float a, b;
    std::memcpy(&a, &left, 4);
    std::memcpy(&b, &right, 4);
    return OperatorHolds(op, a, b);
  } else {
    return OperatorHolds(op, static_cast<int32_t>(left), static_cast<int32_t>(right));
  }
}

// Whether the values of captures 1..count at one address (values[1..count],
// as ElementAt gives them) pass every test of list, in capture order; the
// first failing test decides. With no test at all every address passes.
bool PassesTests(const uint32_t* values, int count, const CaptureList& list, ValueType type);
