// The angle routines and the fast square root give exactly the results that
// cheats and scripts rely on, and the two tables are the correctly rounded
// sine and tangent of every whole degree.
#include "game/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/angle_tables.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// The exact functions of whole degrees, folded into the first quadrant so
// that the zeros, ones and halves come out exact.
float ReferenceSine(int degrees) {
  int sign = 1;
  if (degrees >= 180) {
    degrees -= 180;
    sign = -1;
  }
  if (degrees > 90) degrees = 180 - degrees;
  if (degrees == 0) return 0.0f;
  if (degrees == 30) return sign * 0.5f;
  if (degrees == 90) return static_cast<float>(sign);
  return static_cast<float>(sign * std::sin(degrees * kPi / 180.0L));
}

float ReferenceTangent(int degrees) {
  degrees %= 180;
  int sign = 1;
  if (degrees > 90) {
    degrees = 180 - degrees;
    sign = -1;
  }
  if (degrees == 0) return 0.0f;
  if (degrees == 45) return static_cast<float>(sign);
  return static_cast<float>(sign * std::tan(degrees * kPi / 180.0L));
}

// Distance in units in the last place: floats ordered as integers.
int64_t UlpDistance(float a, float b) {
  auto ordered = [](float f) {
    int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? static_cast<int64_t>(INT32_MIN) - bits : static_cast<int64_t>(bits);
  };
  int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

TEST(AngleTables, EveryEntryIsWithinOneUlpOfTheExactValue) {
  for (int i = 0; i < kDegreesPerTurn; ++i) {
    EXPECT_LE(UlpDistance(kSineTable[i], ReferenceSine(i)), 1) << "sine of " << i;
    if (i == 90 || i == 270) continue;
    EXPECT_LE(UlpDistance(kTangentTable[i], ReferenceTangent(i)), 1) << "tangent of " << i;
  }
  EXPECT_EQ(kTangentTable[90], 1.0e38f);
  EXPECT_EQ(kTangentTable[270], 1.0e38f);
}

struct LookupCase {
  const char* what;
  float (*routine)(float);
  float argument;
  float expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

class AngleLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(AngleLookup, GivesTheTableEntryOfTheRoundedDegree) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(c.routine(c.argument), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleLookup,
    testing::Values(
        LookupCase{"SinDeg(-90)", SinDeg, -90.0f, -1.0f},
        LookupCase{"SinDeg(359.6) wraps to 0", SinDeg, 359.6f, 0.0f},
        LookupCase{"SinDeg(29.5) rounds half up", SinDeg, 29.5f, kSineTable[30]},
        LookupCase{"SinDeg(30.49) rounds down", SinDeg, 30.49f, 0.5f},
        LookupCase{"SinDeg(-0.4) rounds to 0", SinDeg, -0.4f, 0.0f},
        LookupCase{"SinDeg(-720.6) turns up twice", SinDeg, -720.6f, kSineTable[359]},
        LookupCase{"SinDeg(1000) wraps", SinDeg, 1000.0f, kSineTable[280]},
        LookupCase{"SinDeg of a large negative whole number", SinDeg, -33554400.0f, kSineTable[120]},
        LookupCase{"CosDeg(0)", CosDeg, 0.0f, 1.0f},
        LookupCase{"CosDeg(180)", CosDeg, 180.0f, -1.0f},
        LookupCase{"TanDeg(90)", TanDeg, 90.0f, 1.0e38f},
        LookupCase{"TanDeg(-90) is entry 270", TanDeg, -90.0f, 1.0e38f},
        LookupCase{"TanDeg(45)", TanDeg, 45.0f, 1.0f},
        LookupCase{"AsinFront(1) stops at 89", AsinFront, 1.0f, 89.0f},
        LookupCase{"AsinBack(1)", AsinBack, 1.0f, 90.0f},
        LookupCase{"AsinFront(0)", AsinFront, 0.0f, 0.0f},
        LookupCase{"AsinBack(0) is 180, not 90 + something", AsinBack, 0.0f, 180.0f},
        LookupCase{"AsinFront(-1) reaches 270", AsinFront, -1.0f, 270.0f},
        LookupCase{"AsinFront(-0.5) is 330", AsinFront, -0.5f, 330.0f},
        LookupCase{"AsinBack(0.5) keeps the earlier tie, 150", AsinBack, 0.5f, 150.0f},
        LookupCase{"AsinBack(-0.5) is 210", AsinBack, -0.5f, 210.0f}));

// Scripts can pass any float: such angles must neither hang nor index
// outside the table.
TEST(AngleLookup, AnglesWithoutAWholeDegreeTakeEntryZero) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float angle : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3.0e9f, -3.0e38f}) {
    EXPECT_EQ(SinDeg(angle), 0.0f) << angle;
    EXPECT_EQ(TanDeg(angle), 0.0f) << angle;
  }
}

TEST(FastSqrt, GivesTheOneStepApproximation) {
  const struct {
    float x, root;
  } cases[] = {{2.0f, 1.414567f}, {1.0f, 1.001696f}, {4.0f, 2.003392f}, {100.0f, 10.015536f}};
  for (const auto& c : cases) EXPECT_NEAR(FastSqrt(c.x), c.root, 5e-7f * c.root) << c.x;
  // Zero gives the reciprocal of a huge estimate, not zero.
  EXPECT_GT(FastSqrt(0.0f), 4.9e-20f);
  EXPECT_LT(FastSqrt(0.0f), 5.1e-20f);
}

}  // namespace
