#include "search_engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <thread>

namespace jxqcapture {
namespace {

constexpr uint32_t kChunkBytes = 1u << 20;  // what one core takes at a time
constexpr uint32_t kBlockBytes = 1u << 14;  // one block of every capture stays in the core's cache

// The relations, each a functor so that the block loops below are
// instantiated per relation and the compiler can vectorise them.
struct Equal {
  template <class T>
  static bool Test(T a, T b) { return a == b; }
};
struct NotEqual {
  template <class T>
  static bool Test(T a, T b) { return a != b; }
};
struct Less {
  template <class T>
  static bool Test(T a, T b) { return a < b; }
};
struct Greater {
  template <class T>
  static bool Test(T a, T b) { return a > b; }
};
struct LessEqual {
  template <class T>
  static bool Test(T a, T b) { return a <= b; }
};
struct GreaterEqual {
  template <class T>
  static bool Test(T a, T b) { return a >= b; }
};

template <class Visit>
void WithOp(CompareOp op, Visit visit) {
  switch (op) {
    case CompareOp::kEqual: return visit(Equal{});
    case CompareOp::kNotEqual: return visit(NotEqual{});
    case CompareOp::kLess: return visit(Less{});
    case CompareOp::kGreater: return visit(Greater{});
    case CompareOp::kLessEqual: return visit(LessEqual{});
    case CompareOp::kGreaterEqual: return visit(GreaterEqual{});
  }
}

// Element i of a block whose elements lie Stride bytes apart; captures are
// little-endian like the console and the hosts this runs on.
template <class Storage, int Stride>
inline Storage Load(const uint8_t* base, size_t i) {
  Storage value;
  std::memcpy(&value, base + i * Stride, sizeof value);
  return value;
}

// Integers are compared as the console does, widened to 32 bits (signed, or
// unsigned for the unsigned types); a difference is taken in 64 bits.
template <class Storage, class Wide, int Stride>
struct IntegerBlocks {
  template <class Op>
  static void Captures(const uint8_t* left, const uint8_t* right, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      mask[i] &= Op::Test(Wide(Load<Storage, Stride>(left, i)), Wide(Load<Storage, Stride>(right, i)));
    }
  }
  template <class Op>
  static void Value(const uint8_t* left, Wide value, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) mask[i] &= Op::Test(Wide(Load<Storage, Stride>(left, i)), value);
  }
  static void Difference(const uint8_t* left, const uint8_t* right, int64_t amount, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const int64_t a = Wide(Load<Storage, Stride>(left, i));
      const int64_t b = Wide(Load<Storage, Stride>(right, i));
      mask[i] &= a - b == amount;
    }
  }
  static void Apply(const Condition& condition, const uint8_t* left, const uint8_t* right, size_t n, uint8_t* mask) {
    switch (condition.form) {
      case ConditionForm::kCaptures:
        return WithOp(condition.op, [&](auto op) { Captures<decltype(op)>(left, right, n, mask); });
      case ConditionForm::kValue:
        return WithOp(condition.op,
                      [&](auto op) { Value<decltype(op)>(left, static_cast<Wide>(condition.value.integer), n, mask); });
      case ConditionForm::kDifference:
        return Difference(left, right, condition.value.integer, n, mask);
    }
  }
};

// Floats take part in a test only while both sides are plausible, and are
// then compared in single precision.
template <int Stride>
struct FloatBlocks {
  static float Real(uint32_t bits) { return std::bit_cast<float>(bits); }

  template <class Op>
  static void Captures(const uint8_t* left, const uint8_t* right, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = Load<uint32_t, Stride>(left, i);
      const uint32_t b = Load<uint32_t, Stride>(right, i);
      mask[i] &= IsPlausibleFloatBits(a) & IsPlausibleFloatBits(b) & Op::Test(Real(a), Real(b));
    }
  }
  template <class Op>
  static void Value(const uint8_t* left, float value, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = Load<uint32_t, Stride>(left, i);
      mask[i] &= IsPlausibleFloatBits(a) & Op::Test(Real(a), value);
    }
  }
  static void Difference(const uint8_t* left, const uint8_t* right, float amount, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = Load<uint32_t, Stride>(left, i);
      const uint32_t b = Load<uint32_t, Stride>(right, i);
      mask[i] &= IsPlausibleFloatBits(a) & IsPlausibleFloatBits(b) & (Real(a) == Real(b) + amount);
    }
  }
  static void Apply(const Condition& condition, const uint8_t* left, const uint8_t* right, size_t n, uint8_t* mask) {
    switch (condition.form) {
      case ConditionForm::kCaptures:
        return WithOp(condition.op, [&](auto op) { Captures<decltype(op)>(left, right, n, mask); });
      case ConditionForm::kValue:
        if (!IsPlausibleFloatBits(std::bit_cast<uint32_t>(condition.value.real))) {
          std::memset(mask, 0, n);
          return;
        }
        return WithOp(condition.op, [&](auto op) { Value<decltype(op)>(left, condition.value.real, n, mask); });
      case ConditionForm::kDifference:
        return Difference(left, right, condition.value.real, n, mask);
    }
  }
};

using BlockRoutine = void (*)(const Condition&, const uint8_t*, const uint8_t*, size_t, uint8_t*);

// The block loops for a type and a step.
BlockRoutine BlockRoutineFor(const ScanType& type, bool unaligned) {
  const bool step1 = unaligned || type.size == 1;
  switch (type.form) {
    case ValueForm::kSigned:
      if (type.size == 1) return IntegerBlocks<int8_t, int32_t, 1>::Apply;
      if (type.size == 2) return step1 ? IntegerBlocks<int16_t, int32_t, 1>::Apply : IntegerBlocks<int16_t, int32_t, 2>::Apply;
      return step1 ? IntegerBlocks<int32_t, int32_t, 1>::Apply : IntegerBlocks<int32_t, int32_t, 4>::Apply;
    case ValueForm::kUnsigned:
      if (type.size == 1) return IntegerBlocks<uint8_t, uint32_t, 1>::Apply;
      if (type.size == 2) return step1 ? IntegerBlocks<uint16_t, uint32_t, 1>::Apply : IntegerBlocks<uint16_t, uint32_t, 2>::Apply;
      return step1 ? IntegerBlocks<uint32_t, uint32_t, 1>::Apply : IntegerBlocks<uint32_t, uint32_t, 4>::Apply;
    case ValueForm::kFloat:
      return step1 ? FloatBlocks<1>::Apply : FloatBlocks<4>::Apply;
  }
  return nullptr;
}

struct ChunkResult {
  uint64_t matchCount = 0;
  std::vector<uint32_t> offsets;
};

struct SearchJob {
  const CaptureSet& captures;
  const std::vector<Condition>& conditions;  // tests on one capture first: they touch the least memory
  BlockRoutine routine;
  uint32_t stride;         // bytes from one element to the next
  uint64_t elementCount;   // elements in the captured range
  uint64_t listLimit;
  std::vector<ChunkResult> chunks;
  std::atomic<size_t> nextChunk{0};
};

void SearchChunk(SearchJob& job, size_t chunk, uint8_t* mask) {
  ChunkResult& result = job.chunks[chunk];
  const uint64_t perChunk = kChunkBytes / job.stride;
  const uint64_t perBlock = kBlockBytes / job.stride;
  const uint64_t end = std::min<uint64_t>((chunk + 1) * perChunk, job.elementCount);
  for (uint64_t first = chunk * perChunk; first < end; first += perBlock) {
    const size_t n = static_cast<size_t>(std::min(perBlock, end - first));
    const size_t byteOffset = static_cast<size_t>(first * job.stride);
    std::memset(mask, 1, n);
    for (const Condition& condition : job.conditions) {
      const uint8_t* left = job.captures.bytes[condition.left] + byteOffset;
      const uint8_t* right = job.captures.bytes[condition.right] + byteOffset;
      job.routine(condition, left, right, n, mask);
      if (std::memchr(mask, 1, n) == nullptr) break;
    }
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) count += mask[i];
    result.matchCount += count;
    for (const uint8_t* hit = mask; result.offsets.size() < job.listLimit && count > 0; ++hit, --count) {
      hit = static_cast<const uint8_t*>(std::memchr(hit, 1, n - static_cast<size_t>(hit - mask)));
      result.offsets.push_back(static_cast<uint32_t>(byteOffset + static_cast<size_t>(hit - mask) * job.stride));
    }
  }
}

void SearchWorker(SearchJob* job) {
  std::vector<uint8_t> mask(kBlockBytes);
  for (size_t chunk = job->nextChunk++; chunk < job->chunks.size(); chunk = job->nextChunk++) {
    SearchChunk(*job, chunk, mask.data());
  }
}

}  // namespace

void RunSearch(const CaptureSet& captures, const SearchPlan& plan, SearchResult* result) {
  std::vector<Condition> conditions = plan.conditions;
  std::stable_partition(conditions.begin(), conditions.end(),
                        [](const Condition& c) { return c.form == ConditionForm::kValue; });
  const uint32_t size = static_cast<uint32_t>(plan.type->size);
  const uint32_t stride = plan.unaligned ? 1 : size;
  SearchJob job{captures, conditions, BlockRoutineFor(*plan.type, plan.unaligned), stride,
                captures.size < size ? 0 : (captures.size - size) / stride + 1, plan.listLimit, {}};
  const uint64_t perChunk = kChunkBytes / stride;
  job.chunks.resize(static_cast<size_t>((job.elementCount + perChunk - 1) / perChunk));

  unsigned threads = plan.threads > 0 ? static_cast<unsigned>(plan.threads) : std::thread::hardware_concurrency();
  threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max<size_t>(job.chunks.size(), 1)));
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(SearchWorker, &job);
  SearchWorker(&job);
  for (std::thread& worker : workers) worker.join();

  result->matchCount = 0;
  result->offsets.clear();
  for (const ChunkResult& chunk : job.chunks) {
    result->matchCount += chunk.matchCount;
    for (uint32_t offset : chunk.offsets) {
      if (result->offsets.size() >= plan.listLimit) break;
      result->offsets.push_back(offset);
    }
  }
}

}  // namespace jxqcapture
