// The comparison's tests over one 256-byte block of every capture at once,
// giving the same answer as PassesTests (comparison_rules.h) at each
// element of the block. Integer elements are compared a whole register word
// at a time, every element of the word in one go (lanes of 8, 16 or 32
// bits); floats one element at a time. Each test has its own loop over the
// block, its operator chosen before the loop, and a block that no element
// passes stops being tested.
#pragma once

#include <bit>
#include <cstdint>

#include "tools/capture_list.h"
#include "tools/value_type.h"

static_assert(std::endian::native == std::endian::little, "lanes are taken in address order");

constexpr uint32_t kComparisonBlockSize = 256;  // the search reads each file in blocks of this size

// The register word: 32 bits on the console, 64 on the desktop.
using LaneWord = uintptr_t;
constexpr int kBlockWords = kComparisonBlockSize / sizeof(LaneWord);

// Aligned for the tests, which take 16 bytes a step.
struct ComparisonBlock {
  alignas(16) uint8_t bytes[kComparisonBlockSize];
};

// Which elements of the block pass: per word, the top bit of each passing
// element's lane is set.
struct BlockMatches {
  alignas(16) LaneWord passing[kBlockWords];
};

// The tests of one search, decoded once from the selectors: for each, the
// block of the capture tested, the block it is compared with (for a typed
// value a block filled with that value), and the loop that applies its
// operator to the type's elements. The first test's loop sets the passing
// lanes, the others narrow them; each returns the lanes still passing,
// or-ed together.
struct BlockTest;
typedef LaneWord (*BlockTestLoop)(const BlockTest& test, BlockMatches& matches);
struct BlockTest {
  const ComparisonBlock* left;
  const ComparisonBlock* right;
  BlockTestLoop loop;
};
struct BlockTests {
  int32_t count;
  BlockTest tests[kMaxCaptures];
  ComparisonBlock typed[kMaxCaptures];  // the typed values, element after element
};

// The tests of captures 1..count in capture order, over blocks[1..count].
// A typed value outside the range of a narrow element makes its test pass
// everywhere (it is left out) or nowhere. Without a test every element
// passes; with one that cannot pass (it names a capture past the count, or
// its typed value is out of reach) none does.
void PrepareBlockTests(int count, const CaptureList& list, ValueType type, const ComparisonBlock* blocks,
                       BlockTests& tests);

// Fills matches with the elements of the current blocks that pass every
// test; true when any does. A block that fails every element of one test
// is not tested further.
inline bool MatchBlock(const BlockTests& tests, BlockMatches& matches) {
  for (int i = 0; i < tests.count; i++) {
    if (tests.tests[i].loop(tests.tests[i], matches) == 0) return false;
  }
  return true;
}

// The byte offset in the block of the element whose lane holds bit (0..)
// of word, for elements of size bytes.
inline uint32_t MatchOffset(int word, int bit, uint32_t size) {
  return static_cast<uint32_t>(word) * sizeof(LaneWord) + ((static_cast<uint32_t>(bit) >> 3) & ~(size - 1));
}
