// The block-wide tests against the test of one address (PassesTests): on
// blocks of values drawn from a palette full of lane edges (signs, the ends
// of each width, implausible floats), with random selectors including typed
// values beyond a narrow element's range and captures past the count, both
// pass exactly the same elements.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "tools/comparison_block.h"
#include "tools/comparison_rules.h"

namespace {

constexpr int32_t kIntegers[] = {0,     1,      -1,     2,      -2,     100,    127,   -128,      128,      -129,
                                 255,   256,    32767,  -32768, 32768,  -32769, 65535, 0x7FFFFFFF, INT32_MIN, 0x01010101,
                                 0x7F7F, -0x7F80, 0x40000000, -0x40000000};
const float kFloats[] = {0.0f, -0.0f, 1.0f, 2.5f, -3.0f, 100.0f, -100.0f, 4278189824.0f, 4278190080.0f, 1e-35f,
                         1e-30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};

struct Trial {
  ValueType type;
  int count;
  CaptureList list;
  ComparisonBlock blocks[kMaxCaptures + 1];
};

std::string Describe(const Trial& trial) {
  std::ostringstream text;
  text << "type " << trial.type << ", " << trial.count << " captures, selectors";
  for (int k = 1; k <= trial.count; ++k) {
    text << ' ' << int{trial.list.compareSelector[k]} << '/' << trial.list.compareValue[k];
  }
  return text.str();
}

// Elements from the palette; later captures mostly repeat the one before,
// as memory does between captures, so equal and unequal both come often.
void FillTrial(std::mt19937& random, Trial& trial) {
  const uint32_t size = kValueTypes[trial.type].size;
  for (uint32_t offset = 0; offset < kComparisonBlockSize; offset += size) {
    uint32_t bits = 0;
    for (int k = 1; k <= trial.count; ++k) {
      if (k == 1 || random() % 3 == 0) {
        bits = trial.type == kFloatType ? std::bit_cast<uint32_t>(kFloats[random() % std::size(kFloats)])
                                        : static_cast<uint32_t>(kIntegers[random() % std::size(kIntegers)]);
      }
      std::memcpy(&trial.blocks[k].bytes[offset], &bits, size);
    }
  }
  for (int k = 1; k <= kMaxCaptures; ++k) {
    // Mostly tests among the captures, some typed, some off, now and then
    // one naming the capture just past the count.
    const int r = random() % 40 == 0 ? trial.count + 1 : static_cast<int>(random() % (trial.count + 1u));
    const int op = static_cast<int>(random() % kOperatorCount);
    trial.list.compareSelector[k] = random() % 5 == 0 ? kNoTest : static_cast<int8_t>(kOperatorCount * r + op);
    trial.list.compareValue[k] = kIntegers[random() % std::size(kIntegers)];
  }
}

std::vector<uint32_t> BlockOffsets(const Trial& trial) {
  BlockTests tests;
  BlockMatches matches;
  PrepareBlockTests(trial.count, trial.list, trial.type, trial.blocks, tests);
  std::vector<uint32_t> offsets;
  if (!MatchBlock(tests, matches)) return offsets;
  for (int word = 0; word < kBlockWords; ++word) {
    for (LaneWord lanes = matches.passing[word]; lanes != 0; lanes &= lanes - 1) {
      offsets.push_back(MatchOffset(word, std::countr_zero(lanes), kValueTypes[trial.type].size));
    }
  }
  return offsets;
}

std::vector<uint32_t> AddressOffsets(const Trial& trial) {
  std::vector<uint32_t> offsets;
  for (uint32_t offset = 0; offset < kComparisonBlockSize; offset += kValueTypes[trial.type].size) {
    uint32_t values[kMaxCaptures + 1] = {};
    for (int k = 1; k <= trial.count; ++k) values[k] = ElementAt(&trial.blocks[k].bytes[offset], trial.type);
    if (PassesTests(values, trial.count, trial.list, trial.type)) offsets.push_back(offset);
  }
  return offsets;
}

TEST(MatchBlock, PassesTheElementsThatPassTheTestOfOneAddress) {
  std::mt19937 random(2027);
  int trialsWithMatches = 0;
  for (int type = 0; type < kValueTypeCount; ++type) {
    for (int round = 0; round < 600; ++round) {
      Trial trial;
      trial.type = static_cast<ValueType>(type);
      trial.count = 1 + round % kMaxCaptures;
      FillTrial(random, trial);
      const std::vector<uint32_t> expected = AddressOffsets(trial);
      ASSERT_EQ(BlockOffsets(trial), expected) << Describe(trial);
      trialsWithMatches += !expected.empty();
    }
  }
  // The palette must make the comparison pick some elements and not others.
  EXPECT_GT(trialsWithMatches, 400);
}

// Single tests, one operator and one typed value at a time, over a block
// holding every palette value: each lane width's edges against each typed
// value, the ones beyond a narrow element's range included.
TEST(MatchBlock, TypedValuesAtTheEdgesOfEachWidth) {
  for (int type = 0; type < kValueTypeCount; ++type) {
    for (int32_t typed : kIntegers) {
      for (int op = 0; op < kOperatorCount; ++op) {
        Trial trial;
        trial.type = static_cast<ValueType>(type);
        trial.count = 1;
        const uint32_t size = kValueTypes[type].size;
        for (uint32_t offset = 0, i = 0; offset < kComparisonBlockSize; offset += size, ++i) {
          const uint32_t bits = type == kFloatType ? std::bit_cast<uint32_t>(kFloats[i % std::size(kFloats)])
                                                   : static_cast<uint32_t>(kIntegers[i % std::size(kIntegers)]);
          std::memcpy(&trial.blocks[1].bytes[offset], &bits, size);
        }
        for (int8_t& selector : trial.list.compareSelector) selector = kNoTest;
        trial.list.compareSelector[1] = static_cast<int8_t>(op);
        trial.list.compareValue[1] = typed;
        ASSERT_EQ(BlockOffsets(trial), AddressOffsets(trial)) << Describe(trial);
      }
    }
  }
}

}  // namespace
