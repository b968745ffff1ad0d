/*
 * Each public function turns a type known only at run time into one template instance, so the type
 * is chosen once per call and the tests themselves run without that choice. Values pass between
 * the functions as 32-bit patterns, and what they mean depends on the type given with them, so
 * both functions need the same type for one comparison.
 */
#include "tools/comparison_rules.h"

namespace {

template <ValueType kType>
bool PassesTestsAs(const uint32_t* values, int count, const CaptureList& list) {
  for (int k = 1; k <= count; k++) {
    const int selector = list.compareSelector[k];
    // A negative selector means the capture takes part in no test; its value can still be the
    // right side of another's.
    if (selector < 0) continue;
    // The selector is r * kOperatorCount + operator. The 4 * 1 + kEqual that a later capture
    // starts with gives r = 1 and ==, so it compares with values[1]; r = 0 compares with the typed
    // number instead.
    const int r = selector / kOperatorCount;
    const CompareOperator op = static_cast<CompareOperator>(selector % kOperatorCount);
    // A selector naming a capture past the count has no value to compare with.
    if (r > count) return false;
    const uint32_t right = r >= 1 ? values[r] : TypedElement(list.compareValue[k], kType);
    if (!ElementTestHolds<kType>(op, values[k], right)) return false;
  }
  return true;
}

}  // namespace

uint32_t ElementAt(const uint8_t* bytes, ValueType type) {
  switch (type) {
    case kCharType: return ElementOf<kCharType>(bytes);
    case kShortType: return ElementOf<kShortType>(bytes);
    case kIntType: return ElementOf<kIntType>(bytes);
    case kFloatType: return ElementOf<kFloatType>(bytes);
  }
  return 0;
}

bool PassesTests(const uint32_t* values, int count, const CaptureList& list, ValueType type) {
  switch (type) {
    case kCharType: return PassesTestsAs<kCharType>(values, count, list);
    case kShortType: return PassesTestsAs<kShortType>(values, count, list);
    case kIntType: return PassesTestsAs<kIntType>(values, count, list);
    case kFloatType: return PassesTestsAs<kFloatType>(values, count, list);
  }
  return false;
}
