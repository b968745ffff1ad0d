// The desktop search against the console's own test of one address, the
// plug-in's PassesTests: on captures of values drawn from a small palette,
// so that every relation both holds and fails often, and for many random
// selector sets of each type, both find the same addresses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "capture_files.h"
#include "scan_tests.h"
#include "scan_types.h"
#include "search_engine.h"
#include "tools/capture_list.h"
#include "tools/comparison_rules.h"
#include "tools/value_type.h"

namespace {

// Past one of the engine's 1 MiB chunks, ending inside the next.
constexpr uint32_t kImageSize = 0x110000 + 12;

constexpr int32_t kIntegers[] = {0, 1, -1, 2, 100, 127, -128, 255, 32767, -32768, 65535, 0x7FFFFFFF, INT32_MIN};
const float kFloats[] = {0.0f, -0.0f, 1.0f, 2.5f, -3.0f, 100.0f, 4278189824.0f, 4278190080.0f, 1e-35f, 1e-30f,
                         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};

const char* const kOperatorTexts[] = {"==", "!=", "<", ">"};

struct RandomCaptures {
  std::vector<std::vector<uint8_t>> images;
  jxqcapture::CaptureSet set;
};

// Each element of the type at each aligned offset from the palette; the
// captures share most elements, as memory does between two captures.
void FillCaptures(std::mt19937& random, ValueType type, int count, RandomCaptures* captures) {
  const uint32_t size = kValueTypes[type].size;
  captures->images.assign(static_cast<size_t>(count), std::vector<uint8_t>(kImageSize));
  for (uint32_t offset = 0; offset + size <= kImageSize; offset += size) {
    uint32_t bits = 0;
    for (int k = 0; k < count; ++k) {
      if (k == 0 || random() % 3 == 0) {
        bits = type == kFloatType ? std::bit_cast<uint32_t>(kFloats[random() % std::size(kFloats)])
                                  : static_cast<uint32_t>(kIntegers[random() % std::size(kIntegers)]);
      }
      std::memcpy(&captures->images[static_cast<size_t>(k)][offset], &bits, size);
    }
  }
  captures->set.count = count;
  captures->set.size = kImageSize;
  for (int k = 0; k < count; ++k) captures->set.bytes[k] = captures->images[static_cast<size_t>(k)].data();
}

// The console's selectors as jxqcapture's tests.
std::vector<std::string> TestTexts(const CaptureList& list, int count) {
  std::vector<std::string> texts;
  for (int k = 1; k <= count; ++k) {
    const int selector = list.compareSelector[k];
    if (selector < 0) continue;
    const int r = selector / 4;
    std::string text = std::to_string(k) + " " + kOperatorTexts[selector % 4] + " ";
    text += r == 0 ? "value " + std::to_string(list.compareValue[k]) : std::to_string(r);
    texts.push_back(text);
  }
  return texts;
}

class ConsoleRules : public testing::TestWithParam<int> {};

TEST_P(ConsoleRules, DesktopSearchMatchesWhereTheConsolesTestsPass) {
  const ValueType type = static_cast<ValueType>(GetParam());
  const char* const scanNames[] = {"char", "short", "int", "float"};
  const jxqcapture::ScanType* scanType = jxqcapture::FindScanType(scanNames[type]);
  std::mt19937 random(1234 + GetParam());
  int mixedRounds = 0;  // rounds where some addresses match and others do not
  for (int round = 0; round < 10; ++round) {
    const int count = 1 + static_cast<int>(random() % 10);
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(count) + " captures");
    RandomCaptures captures;
    FillCaptures(random, type, count, &captures);
    CaptureList list{};
    for (int k = 1; k <= count; ++k) {
      // About half the captures take part, each with an operator against a
      // typed value or any capture up to n.
      list.compareSelector[k] = random() % 2 ? kNoTest : static_cast<int8_t>(random() % (4 * (count + 1)));
      list.compareValue[k] = kIntegers[random() % std::size(kIntegers)];
    }
    jxqcapture::SearchPlan plan;
    plan.type = scanType;
    plan.listLimit = jxqcapture::kListEverything;
    for (const std::string& text : TestTexts(list, count)) {
      std::string error;
      ASSERT_TRUE(jxqcapture::ParseTest(text, *scanType, count, &plan.conditions, &error)) << error;
    }
    jxqcapture::SearchResult result;
    jxqcapture::RunSearch(captures.set, plan, &result);

    std::vector<uint32_t> expected;
    const uint32_t size = kValueTypes[type].size;
    uint32_t values[kMaxCaptures + 1] = {};
    for (uint32_t offset = 0; offset + size <= kImageSize; offset += size) {
      for (int k = 1; k <= count; ++k) values[k] = ElementAt(captures.set.bytes[k - 1] + offset, type);
      if (PassesTests(values, count, list, type)) expected.push_back(offset);
    }
    EXPECT_EQ(result.matchCount, expected.size());
    EXPECT_TRUE(result.offsets == expected) << result.offsets.size() << " listed, " << expected.size() << " expected";
    mixedRounds += !expected.empty() && expected.size() < kImageSize / size;
  }
  EXPECT_GE(mixedRounds, 3) << "the random tests should both hold and fail";
}

const char* const kTypeNames[] = {"Char", "Short", "Int", "Float"};
INSTANTIATE_TEST_SUITE_P(Types, ConsoleRules, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kTypeNames[info.param]); });

// The block loops keep their own copy of the rule, written for the
// vectoriser; it must agree with the plug-in's at every edge of the bands.
TEST(PlausibleFloat, TheSearchsRuleIsTheConsoles) {
  std::vector<uint32_t> patterns = {0, 1, 0x0C000000, 0x0C000001, 0x3F800000, 0x4F7EFFFF, 0x4F7F0000, 0x7F800000,
                                    0x7FC00000, 0x80000000, 0x8C000000, 0x8C000001, 0xCF7EFFFF, 0xCF7F0000, 0xFFFFFFFF};
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) patterns.push_back(static_cast<uint32_t>(random()));
  for (uint32_t bits : patterns) EXPECT_EQ(jxqcapture::IsPlausibleFloatBits(bits), IsPlausibleFloat(bits)) << std::hex << bits;
}

}  // namespace
