#include "tools/comparison_block.h"

#include <cstring>
#include <type_traits>

#include "tools/comparison_rules.h"

namespace {

// Lanes of bits bits in a word: the lowest bit of every lane, and the top
// bit of every lane, which carries each lane's answer.
template <int kBits>
constexpr LaneWord kLaneOnes = ~LaneWord{0} / static_cast<LaneWord>((uint64_t{1} << kBits) - 1);
template <int kBits>
constexpr LaneWord kLaneTops = kLaneOnes<kBits> << (kBits - 1);

// Integer tests take 16 bytes a step, as one vector register on the desktop
// and as four words on the console, whose compiler splits the vector.
typedef LaneWord LaneVector __attribute__((vector_size(16)));
typedef std::make_signed_t<LaneWord> SignedLaneVector __attribute__((vector_size(16)));
constexpr int kVectorWords = sizeof(LaneVector) / sizeof(LaneWord);

// Blocks and the passing lanes are aligned to the vector.
LaneVector LoadVector(const void* bytes) {
  LaneVector vector;
  std::memcpy(&vector, __builtin_assume_aligned(bytes, sizeof(LaneVector)), sizeof vector);
  return vector;
}

// left op right for the elements of two vectors: -1 where it holds, 0 where not.
template <CompareOperator kOp, typename Vector>
inline auto ElementsHolding(Vector left, Vector right) {
  if constexpr (kOp == kEqual) return left == right;
  else if constexpr (kOp == kNotEqual) return left != right;
  else if constexpr (kOp == kLess) return left < right;
  else return left > right;
}

// a op b for every lane of two words of signed elements, answered in each
// lane's top bit. No carry or borrow crosses a lane: the low bits are
// summed or subtracted with the top bits masked so that they cannot overflow.
// Lanes as wide as the word (4-byte elements on the console) are compared
// as they are.
template <int kBits, CompareOperator kOp>
inline LaneVector LanesHolding(LaneVector a, LaneVector b) {
  constexpr LaneWord top = kLaneTops<kBits>;
  constexpr LaneWord low = ~top;
  if constexpr (kBits == 8 * sizeof(LaneWord)) {
    const SignedLaneVector left = reinterpret_cast<SignedLaneVector>(a);
    const SignedLaneVector right = reinterpret_cast<SignedLaneVector>(b);
    const SignedLaneVector holds = ElementsHolding<kOp>(left, right);
    // holds is -1 where the test holds: its low bit moved to the top.
    return reinterpret_cast<LaneVector>(holds & 1) << (kBits - 1);
  } else if constexpr (kOp == kEqual || kOp == kNotEqual) {
    const LaneVector differ = a ^ b;
    // A lane's top bit is set when any bit of the lane differs.
    const LaneVector nonZero = ((differ & low) + low) | differ;
    return (kOp == kEqual ? ~nonZero : nonZero) & top;
  } else {
    const LaneVector lesser = kOp == kLess ? a : b;
    const LaneVector greater = kOp == kLess ? b : a;
    // A lane's top bit is set when lesser's low bits are at least greater's.
    const LaneVector lowNotBelow = (lesser | top) - (greater & low);
    // Signs differ: lesser is the negative one. Signs agree: the low bits decide.
    return ((lesser & ~greater) | (~(lesser ^ greater) & ~lowNotBelow)) & top;
  }
}

typedef uint32_t FloatBitsVector __attribute__((vector_size(16)));
typedef int32_t FloatTruthVector __attribute__((vector_size(16)));
typedef float FloatVector __attribute__((vector_size(16)));

// IsPlausibleFloat for four patterns: positive zero, or a magnitude whose
// pattern lies from 0x0C000001 to 0x4F7EFFFF, either sign. -1 where true.
inline FloatTruthVector PlausibleFloats(FloatBitsVector bits) {
  const FloatBitsVector magnitudeFromLowest = (bits & 0x7FFFFFFFu) - 0x0C000001u;
  return (bits == 0u) | (magnitudeFromLowest <= 0x4F7EFFFFu - 0x0C000001u);
}

// a op b for four floats, both plausible, answered in each element's top bit.
template <CompareOperator kOp>
inline LaneVector FloatsHolding(LaneVector a, LaneVector b) {
  const FloatBitsVector aBits = reinterpret_cast<FloatBitsVector>(a);
  const FloatBitsVector bBits = reinterpret_cast<FloatBitsVector>(b);
  const FloatVector left = reinterpret_cast<FloatVector>(a);
  const FloatVector right = reinterpret_cast<FloatVector>(b);
  FloatTruthVector holds = ElementsHolding<kOp>(left, right);
  holds &= PlausibleFloats(aBits) & PlausibleFloats(bBits);
  return reinterpret_cast<LaneVector>(reinterpret_cast<FloatBitsVector>(holds & 1) << 31);
}

template <ValueType kType, CompareOperator kOp, bool kFirst>
LaneWord TestLoop(const BlockTest& test, BlockMatches& matches) {
  const uint8_t* const left = test.left->bytes;
  const uint8_t* const right = test.right->bytes;
  LaneVector any = {};
#pragma GCC unroll 4
  for (int w = 0; w < kBlockWords; w += kVectorWords) {
    const uint32_t at = w * sizeof(LaneWord);
    LaneVector lanes;
    if constexpr (kType == kFloatType) {
      lanes = FloatsHolding<kOp>(LoadVector(left + at), LoadVector(right + at));
    } else {
      lanes = LanesHolding<8 * kValueTypes[kType].size, kOp>(LoadVector(left + at), LoadVector(right + at));
    }
    if constexpr (!kFirst) lanes &= LoadVector(&matches.passing[w]);
    std::memcpy(__builtin_assume_aligned(&matches.passing[w], sizeof(LaneVector)), &lanes, sizeof lanes);
    any |= lanes;
  }
  LaneWord anyWord = 0;
  for (int i = 0; i < kVectorWords; ++i) anyWord |= any[i];
  return anyWord;
}

template <ValueType kType, bool kFirst>
BlockTestLoop LoopFor(CompareOperator op) {
  switch (op) {
    case kEqual: return TestLoop<kType, kEqual, kFirst>;
    case kNotEqual: return TestLoop<kType, kNotEqual, kFirst>;
    case kLess: return TestLoop<kType, kLess, kFirst>;
    case kGreater: return TestLoop<kType, kGreater, kFirst>;
  }
  return TestLoop<kType, kEqual, kFirst>;
}

template <bool kFirst>
BlockTestLoop LoopFor(ValueType type, CompareOperator op) {
  switch (type) {
    case kCharType: return LoopFor<kCharType, kFirst>(op);
    case kShortType: return LoopFor<kShortType, kFirst>(op);
    case kIntType: return LoopFor<kIntType, kFirst>(op);
    case kFloatType: return LoopFor<kFloatType, kFirst>(op);
  }
  return LoopFor<kCharType, kFirst>(op);
}

// With no test every element is listed; a test that can never pass lists none.
template <ValueType kType>
LaneWord EveryElement(const BlockTest&, BlockMatches& matches) {
  constexpr LaneWord every = kType == kCharType ? kLaneTops<8> : kType == kShortType ? kLaneTops<16> : kLaneTops<32>;
  for (LaneWord& lanes : matches.passing) lanes = every;
  return every;
}
LaneWord NoElement(const BlockTest&, BlockMatches&) { return 0; }

BlockTestLoop EveryElementLoop(ValueType type) {
  switch (type) {
    case kCharType: return EveryElement<kCharType>;
    case kShortType: return EveryElement<kShortType>;
    case kIntType: return EveryElement<kIntType>;
    case kFloatType: return EveryElement<kFloatType>;
  }
  return EveryElement<kCharType>;
}

enum class TypedOutcome { Depends, Always, Never };

// A typed value beyond the range of a 1- or 2-byte element decides its test
// alone: no element equals it, every one differs, and all lie on one side.
TypedOutcome OutcomeOfTyped(int32_t typed, ValueType type, CompareOperator op) {
  if (type != kCharType && type != kShortType) return TypedOutcome::Depends;
  const int32_t highest = type == kCharType ? INT8_MAX : INT16_MAX;
  const int32_t lowest = type == kCharType ? INT8_MIN : INT16_MIN;
  if (typed >= lowest && typed <= highest) return TypedOutcome::Depends;
  const bool elementsBelow = typed > highest;
  switch (op) {
    case kEqual: return TypedOutcome::Never;
    case kNotEqual: return TypedOutcome::Always;
    case kLess: return elementsBelow ? TypedOutcome::Always : TypedOutcome::Never;
    case kGreater: return elementsBelow ? TypedOutcome::Never : TypedOutcome::Always;
  }
  return TypedOutcome::Depends;
}

void FillWithElement(ComparisonBlock& block, uint32_t element, uint32_t size) {
  for (uint32_t at = 0; at < kComparisonBlockSize; at += size) std::memcpy(&block.bytes[at], &element, size);
}

}  // namespace

void PrepareBlockTests(int count, const CaptureList& list, ValueType type, const ComparisonBlock* blocks,
                       BlockTests& tests) {
  tests.count = 0;
  const BlockTest never = {blocks, blocks, NoElement};
  for (int k = 1; k <= count; k++) {
    const int selector = list.compareSelector[k];
    if (selector < 0) continue;
    const int r = selector / kOperatorCount;
    const CompareOperator op = static_cast<CompareOperator>(selector % kOperatorCount);
    // A selector naming a capture past the count has no value to compare with.
    if (r > count) {
      tests.tests[0] = never;
      tests.count = 1;
      return;
    }
    BlockTest& test = tests.tests[tests.count];
    test.left = &blocks[k];
    if (r >= 1) {
      test.right = &blocks[r];
    } else {
      const TypedOutcome outcome = OutcomeOfTyped(list.compareValue[k], type, op);
      if (outcome == TypedOutcome::Always) continue;
      if (outcome == TypedOutcome::Never) {
        tests.tests[0] = never;
        tests.count = 1;
        return;
      }
      ComparisonBlock& typed = tests.typed[tests.count];
      FillWithElement(typed, TypedElement(list.compareValue[k], type), kValueTypes[type].size);
      test.right = &typed;
    }
    test.loop = tests.count == 0 ? LoopFor<true>(type, op) : LoopFor<false>(type, op);
    tests.count++;
  }
  if (tests.count == 0) tests.tests[tests.count++] = {blocks, blocks, EveryElementLoop(type)};
}

