// The maths functions and rand.
#include "game/angles.h"
#include "script_fixture.h"

namespace {

// The generator as documented: state := state * 3141592621 + 1, draws are
// its low 31 bits, the state starts at 0x9CAE0196.
int32_t Draw(int n) {
  uint32_t state = 0x9CAE0196u;
  for (int i = 0; i < n; ++i) state = state * 3141592621u + 1u;
  return static_cast<int32_t>(state & 0x7FFFFFFFu);
}

const ValueCase kMathsValues[] = {
    {"x = max(1, 2.5, 2);", "x", Float(2.5f)},
    {"x = min(3, 1, 2);", "x", Int(1)},
    {"x = min(-3, 2);", "x", Int(-3)},
    {"x = max(-1, -7);", "x", Int(-1)},
    // The result has the type of the balanced values.
    {"x = max(3, 1.0);", "x", Float(3.0f)},
    {"x = max(4);", "x", Int(4)},
    {"x = min();", "x", Int(0)},
    {"x = sgn(-0.5);", "x", Int(-1)},
    {"x = sgn(0);", "x", Int(0)},
    {"x = sgn(0.0);", "x", Int(0)},
    {"x = sgn(12);", "x", Int(1)},
    {"x = int(-2.7);", "x", Int(-2)},
    {"x = int(2.7);", "x", Int(2)},
    {"x = int(5);", "x", Int(5)},
    {"x = abs(-5);", "x", Int(5)},
    {"x = abs(-1.5);", "x", Float(1.5f)},
    {"x = abs(0x80000000);", "x", Int(INT32_MIN)},
    {"x = fabs(-2);", "x", Float(2.0f)},
    {"x = sqrt(2);", "x", Float(FastSqrt(2.0f))},
    {"x = sin(90);", "x", Float(SinDeg(90.0f))},
    {"x = sin(30.4);", "x", Float(SinDeg(30.0f))},
    {"x = cos(180);", "x", Float(CosDeg(180.0f))},
    {"x = tan(45);", "x", Float(TanDeg(45.0f))},
    {"x = rand();", "x", Int(Draw(1))},
    {"x = rand(); x = rand();", "x", Int(Draw(2))},
    {"x = rand( );", "x", Int(Draw(1))},
};
INSTANTIATE_TEST_SUITE_P(Maths, ScriptValueTest, testing::ValuesIn(kMathsValues));

}  // namespace
