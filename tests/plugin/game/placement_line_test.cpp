// The placement line construction mode writes for the object being
// positioned, from the mode's record: "moveto(" with the target point for a
// new construction's first object, "move(" with the difference from the last
// released point after that, coordinates always with two decimals and no
// minus sign for a difference just under zero, rotations as integers; no
// line at all while a coordinate has no number form.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/construction_mode.h"

namespace {

struct LineCase {
  const char* name;
  bool relative;
  GameVector target;
  GameVector lastReleased;
  int16_t id;
  int32_t rotationX, rotationY, shownRotationZ;
  const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PlacementLine : public testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override { InitConstructionState(); }
  void TearDown() override { InitConstructionState(); }
};

TEST_P(PlacementLine, IsWrittenAsTheMode) {
  const LineCase& c = GetParam();
  Construction.relative = c.relative;
  Construction.target = c.target;
  Construction.lastReleased = c.lastReleased;
  Construction.objectId = c.id;
  Construction.rotation[0] = c.rotationX;
  Construction.rotation[1] = c.rotationY;
  Construction.shownRotationZ = c.shownRotationZ;
  char line[kPlacementLineSize];
  const int length = FormatPlacementLine(line);
  EXPECT_EQ(std::string(line), c.line);
  EXPECT_EQ(length, static_cast<int>(std::string(c.line).size()));
}

const LineCase kCases[] = {
    {"FirstObjectAbsolute", false, {-806.04f, -1180.04f, 11.0f}, {0, 0, 0}, 0x1CA4, 0, 0, 0,
     "moveto(-806.04,-1180.04,11.00);  object(0x1CA4,0,0,0);\r\n"},
    {"LaterObjectRelative", true, {-801.5f, -1180.0f, 12.25f}, {-806.0f, -1175.0f, 11.0f}, 0x01BA, 355, 90, 180,
     "move(4.50,-5.00,1.25);  object(0x01BA,355,90,180);\r\n"},
    {"JustUnderZeroHasNoSign", true, {1.0f, 2.0f, 3.0f}, {1.0000005f, 2.0f, 3.0f}, 0x0001, 0, 0, 5,
     "move(0.00,0.00,0.00);  object(0x0001,0,0,5);\r\n"},
    {"IdsKeepFourDigits", false, {0.0f, 0.0f, 0.0f}, {0, 0, 0}, 0x7F00, 5, 10, 359,
     "moveto(0.00,0.00,0.00);  object(0x7F00,5,10,359);\r\n"},
    {"NoNumberFormNoLine", true, {1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f}, {0, 0, 0}, 0x0001, 0, 0, 0,
     ""},
    {"PastTheIntegerRangeNoLine", false, {3.0e9f, 0.0f, 0.0f}, {0, 0, 0}, 0x0001, 0, 0, 0, ""},
    {"LongestLineFits", false, {-2147483520.0f, -2147483520.0f, -2147483520.0f}, {0, 0, 0}, 0x7F00, 355, 355, 355,
     "moveto(-2147483520.00,-2147483520.00,-2147483520.00);  object(0x7F00,355,355,355);\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, PlacementLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
