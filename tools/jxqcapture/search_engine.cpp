#include "search_engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <thread>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace jxqcapture {
namespace {

constexpr uint32_t kChunkBytes = 1u << 20;  // what one thread takes at a time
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

// Element i of a lane whose elements lie side by side from base, which
// need not be aligned; captures are little-endian like the console and the
// hosts this runs on.
template <class Storage>
inline Storage Load(const uint8_t* base, size_t i) {
  Storage value;
  std::memcpy(&value, base + i * sizeof value, sizeof value);
  return value;
}

// Integers are compared as the console does, widened to 32 bits (signed, or
// unsigned for the unsigned types). Widening keeps the order, so two
// elements, or an element and a value the type can hold, are compared in
// the element's own width, which fills a vector with the most lanes. A
// difference is taken in 64 bits.
template <class Storage, class Wide>
struct IntegerBlocks {
  template <class Op>
  static void Captures(const uint8_t* left, const uint8_t* right, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) mask[i] &= Op::Test(Load<Storage>(left, i), Load<Storage>(right, i));
  }
  template <class Op>
  static void Value(const uint8_t* left, Wide value, size_t n, uint8_t* mask) {
    const Storage narrow = static_cast<Storage>(value);
    if (Wide(narrow) != value) {
      // Beyond the type's range every element stands on the same side of it.
      if (!Op::Test(Wide(0), value)) std::memset(mask, 0, n);
      return;
    }
    for (size_t i = 0; i < n; ++i) mask[i] &= Op::Test(Load<Storage>(left, i), narrow);
  }
  static void Difference(const uint8_t* left, const uint8_t* right, int64_t amount, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const int64_t a = Wide(Load<Storage>(left, i));
      const int64_t b = Wide(Load<Storage>(right, i));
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
struct FloatBlocks {
  static float Real(uint32_t bits) { return std::bit_cast<float>(bits); }

  template <class Op>
  static void Captures(const uint8_t* left, const uint8_t* right, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = Load<uint32_t>(left, i);
      const uint32_t b = Load<uint32_t>(right, i);
      mask[i] &= IsPlausibleFloatBits(a) & IsPlausibleFloatBits(b) & Op::Test(Real(a), Real(b));
    }
  }
  template <class Op>
  static void Value(const uint8_t* left, float value, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = Load<uint32_t>(left, i);
      mask[i] &= IsPlausibleFloatBits(a) & Op::Test(Real(a), value);
    }
  }
  static void Difference(const uint8_t* left, const uint8_t* right, float amount, size_t n, uint8_t* mask) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t a = Load<uint32_t>(left, i);
      const uint32_t b = Load<uint32_t>(right, i);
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

// The block loops for a type.
BlockRoutine BlockRoutineFor(const ScanType& type) {
  switch (type.form) {
    case ValueForm::kSigned:
      if (type.size == 1) return IntegerBlocks<int8_t, int32_t>::Apply;
      if (type.size == 2) return IntegerBlocks<int16_t, int32_t>::Apply;
      return IntegerBlocks<int32_t, int32_t>::Apply;
    case ValueForm::kUnsigned:
      if (type.size == 1) return IntegerBlocks<uint8_t, uint32_t>::Apply;
      if (type.size == 2) return IntegerBlocks<uint16_t, uint32_t>::Apply;
      return IntegerBlocks<uint32_t, uint32_t>::Apply;
    case ValueForm::kFloat:
      return FloatBlocks::Apply;
  }
  return nullptr;
}

struct ChunkResult {
  uint64_t matchCount = 0;
  std::vector<uint32_t> offsets;
};

// An unaligned search of a type of s bytes is s aligned searches side by
// side: lane p holds the elements at offsets p, p + s, p + 2s, ... so each
// lane is read with whole vectors like an aligned search. An aligned
// search has one lane.
struct SearchJob {
  const CaptureSet& captures;
  const std::vector<Condition>& conditions;  // tests on one capture first: they touch the least memory
  BlockRoutine routine;
  uint32_t size;         // bytes of an element, and the step inside a lane
  uint32_t lanes;        // 1, or the size for an unaligned search
  uint32_t offsetLimit;  // elements start below this offset
  uint64_t listLimit;
  std::vector<ChunkResult> chunks;
  std::atomic<size_t> nextChunk{0};
};

// The ones in a mask of zeros and ones. On x86-64 (which always has SSE2), sixteen
// at a time: the sum of absolute differences from zero adds each half's
// eight bytes. Elsewhere eight at a time: the product adds a word's bytes
// into its top byte.
size_t CountMatches(const uint8_t* mask, size_t n) {
  size_t count = 0;
  size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
  __m128i sums = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(bytes, _mm_setzero_si128()));
  }
  count = static_cast<size_t>(_mm_cvtsi128_si64(sums)) + static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, mask + i, sizeof word);
    count += (word * 0x0101010101010101ull) >> 56;
  }
  for (; i < n; ++i) count += mask[i];
  return count;
}

// Elements of lane p whose offsets lie from start up to below end.
size_t LaneLength(uint32_t start, uint32_t end, uint32_t lane, uint32_t size) {
  return start + lane < end ? (end - start - lane + size - 1) / size : 0;
}

// Tests the elements starting in [start, end), lane by lane, into masks of
// kBlockBytes / size bytes each; returns the matches.
size_t TestBlock(const SearchJob& job, uint32_t start, uint32_t end, uint8_t* masks) {
  const size_t laneMask = kBlockBytes / job.size;
  size_t count = 0;
  for (uint32_t lane = 0; lane < job.lanes; ++lane) {
    uint8_t* mask = masks + lane * laneMask;
    const size_t n = LaneLength(start, end, lane, job.size);
    std::memset(mask, 1, n);
    for (const Condition& condition : job.conditions) {
      const uint8_t* left = job.captures.bytes[condition.left] + start + lane;
      const uint8_t* right = job.captures.bytes[condition.right] + start + lane;
      job.routine(condition, left, right, n, mask);
      if (std::memchr(mask, 1, n) == nullptr) break;
    }
    count += CountMatches(mask, n);
  }
  return count;
}

// Appends the block's matches in address order while the list has room.
void ListBlock(const SearchJob& job, uint32_t start, uint32_t end, const uint8_t* masks, size_t count,
               std::vector<uint32_t>* offsets) {
  if (job.lanes == 1) {
    const size_t n = LaneLength(start, end, 0, job.size);
    for (const uint8_t* hit = masks; offsets->size() < job.listLimit && count > 0; ++hit, --count) {
      hit = static_cast<const uint8_t*>(std::memchr(hit, 1, n - static_cast<size_t>(hit - masks)));
      offsets->push_back(start + static_cast<uint32_t>(hit - masks) * job.size);
    }
    return;
  }
  const size_t laneMask = kBlockBytes / job.size;
  for (uint32_t offset = start; offset < end && offsets->size() < job.listLimit; ++offset) {
    const uint32_t lane = (offset - start) % job.size;
    if (masks[lane * laneMask + (offset - start) / job.size]) offsets->push_back(offset);
  }
}

void SearchChunk(SearchJob& job, size_t chunk, uint8_t* masks) {
  ChunkResult& result = job.chunks[chunk];
  const uint32_t chunkStart = static_cast<uint32_t>(chunk * kChunkBytes);
  const uint32_t chunkEnd = std::min<uint32_t>(chunkStart + kChunkBytes, job.offsetLimit);
  for (uint32_t start = chunkStart; start < chunkEnd; start += kBlockBytes) {
    const uint32_t end = std::min<uint32_t>(start + kBlockBytes, chunkEnd);
    const size_t count = TestBlock(job, start, end, masks);
    result.matchCount += count;
    if (count > 0 && result.offsets.size() < job.listLimit) ListBlock(job, start, end, masks, count, &result.offsets);
  }
}

// One thread per core, but no more than one per four chunks of the
// captures the tests read: a thread costs its start, and on a busy machine
// each thread more is one more that may be descheduled holding a chunk
// the others wait for.
unsigned DefaultThreads(const SearchJob& job) {
  bool read[kMaxCaptures] = {};
  size_t captures = 0;
  for (const Condition& condition : job.conditions) {
    for (int k : {condition.left, condition.form == ConditionForm::kValue ? condition.left : condition.right}) {
      captures += !read[k];
      read[k] = true;
    }
  }
  const size_t work = std::max<size_t>(captures, 1) * job.chunks.size();
  return static_cast<unsigned>(std::min<size_t>(std::thread::hardware_concurrency(), std::max<size_t>(work / 4, 1)));
}

void SearchWorker(SearchJob* job) {
  std::vector<uint8_t> masks(kBlockBytes);
  for (size_t chunk = job->nextChunk++; chunk < job->chunks.size(); chunk = job->nextChunk++) {
    SearchChunk(*job, chunk, masks.data());
  }
}

}  // namespace

void RunSearch(const CaptureSet& captures, const SearchPlan& plan, SearchResult* result) {
  std::vector<Condition> conditions = plan.conditions;
  std::stable_partition(conditions.begin(), conditions.end(),
                        [](const Condition& c) { return c.form == ConditionForm::kValue; });
  const uint32_t size = static_cast<uint32_t>(plan.type->size);
  // An aligned element starts at a multiple of the size; any element must end inside the capture.
  const uint32_t offsetLimit = captures.size < size ? 0 : plan.unaligned ? captures.size - size + 1 : captures.size / size * size;
  SearchJob job{captures, conditions, BlockRoutineFor(*plan.type), size, plan.unaligned ? size : 1, offsetLimit,
                plan.listLimit, {}};
  job.chunks.resize((offsetLimit + kChunkBytes - 1) / kChunkBytes);

  unsigned threads = plan.threads > 0 ? static_cast<unsigned>(plan.threads) : DefaultThreads(job);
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
