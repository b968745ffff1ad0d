#include "tools/comparison_rules.h"

#include <cstring>

namespace {

float AsFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

template <typename T>
bool Holds(CompareOperator op, T left, T right) {
  switch (op) {
    case kEqual: return left == right;
    case kNotEqual: return left != right;
    case kLess: return left < right;
    case kGreater: return left > right;
  }
  return false;
}

}  // namespace

bool IsPlausibleFloat(uint32_t bits) {
  return bits == 0 || (bits >= 0x0C000001u && bits <= 0x4F7EFFFFu) || (bits >= 0x8C000001u && bits <= 0xCF7EFFFFu);
}

uint32_t ElementAt(const uint8_t* bytes, ValueType type) {
  switch (type) {
    case kCharType: return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[0])));
    case kShortType: {
      int16_t value;
      std::memcpy(&value, bytes, 2);
      return static_cast<uint32_t>(static_cast<int32_t>(value));
    }
    case kIntType:
    case kFloatType: {
      uint32_t value;
      std::memcpy(&value, bytes, 4);
      return value;
    }
  }
  return 0;
}

bool PassesTests(const uint32_t* values, int count, const CaptureList& list, ValueType type) {
  for (int k = 1; k <= count; k++) {
    const int selector = list.compareSelector[k];
    if (selector < 0) continue;
    const int r = selector / kOperatorCount;
    const CompareOperator op = static_cast<CompareOperator>(selector % kOperatorCount);
    // A selector naming a capture past the count has no value to compare with.
    if (r > count) return false;
    if (type == kFloatType) {
      const uint32_t left = values[k];
      const uint32_t right = r >= 1 ? values[r] : FloatBits(static_cast<float>(list.compareValue[k]));
      if (!IsPlausibleFloat(left) || !IsPlausibleFloat(right)) return false;
      if (!Holds(op, AsFloat(left), AsFloat(right))) return false;
    } else {
      const int32_t left = static_cast<int32_t>(values[k]);
      const int32_t right = r >= 1 ? static_cast<int32_t>(values[r]) : list.compareValue[k];
      if (!Holds(op, left, right)) return false;
    }
  }
  return true;
}
