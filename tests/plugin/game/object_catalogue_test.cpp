// The description construction mode prints after an object id: the exact
// ids first, where the first entry holding the id wins, then the ranges in
// their order, where the first range holding it wins.
#include <gtest/gtest.h>

#include <string>

#include "game/object_catalogue.h"

namespace {

struct CatalogueCase {
  const char* name;
  int id;
  const char* description;  // null: none
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

class ObjectCatalogue : public testing::TestWithParam<CatalogueCase> {};

TEST_P(ObjectCatalogue, DescribesTheId) {
  const char* found = ObjectDescription(GetParam().id);
  if (GetParam().description == nullptr) {
    EXPECT_EQ(found, nullptr) << found;
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, GetParam().description);
  }
}

const CatalogueCase kCases[] = {
    {"ExactId", 442, "blue barrel"},
    {"FirstExactEntry", 329, "CRASH"},
    {"LastExactEntry", 7489, "race map"},
    {"ExactIdGroup", 525, "lamp post"},
    {"ExactIdBeforeItsRange", 7485, "race map"},
    {"ExactIdInsideAWeaponsGap", 345, "rocket"},
    {"ExactNothing", 7449, "nothing"},
    {"Range", 7510, "business building (damaged)"},
    {"EarlierRangeWinsOverWiderLaterOne", 7494, "nothing"},
    {"WiderRangeAroundTheEarlierOne", 7599, "race map outlines"},
    {"RangeLowEnd", 1280, "nothing"},
    {"RangeHighEnd", 1791, "nothing"},
    {"SecondPartOfASplitRange", 421, "nothing"},
    {"SecondPartOfTheWeapons", 361, "weapons"},
    {"GapBetweenRangesHasNone", 423, nullptr},
    {"JustPastARange", 1792, nullptr},
    {"IdZero", 0, nullptr},
    {"HighestId", 0x7F00, nullptr},
    {"InitialId", 0x1CA4, "concrete wall"},
};

INSTANTIATE_TEST_SUITE_P(Ids, ObjectCatalogue, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

}  // namespace
