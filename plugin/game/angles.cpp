#include "game/angles.h"

#include <cstdint>
#include <cstring>

#include "game/angle_tables.h"

namespace {

// From 2^24 on every float is a whole number, and beyond 2^31 there is no
// whole-degree count in 32 bits.
constexpr float kWholeNumbersFrom = 16777216.0f;
constexpr float kIndexLimit = 2147483648.0f;

// The table index of an angle: negative angles are brought up by whole
// turns, then the angle is rounded to the nearest degree, halves upwards.
// Scripts pass any float here, so angles that have no whole degree (NaN,
// infinities, 2^31 and beyond) take entry 0 rather than an index outside
// the table, and large negative whole numbers are reduced in one step
// instead of hundreds of thousands of turns (the result is the same).
int DegreeIndex(float degrees) {
  if (!(degrees > -kIndexLimit && degrees < kIndexLimit)) return 0;
  if (degrees <= -kWholeNumbersFrom) {
    int32_t n = static_cast<int32_t>(degrees) % kDegreesPerTurn;
    return n < 0 ? n + kDegreesPerTurn : n;
  }
  while (degrees < 0) degrees += 360.0f;
  int32_t n = static_cast<int32_t>(static_cast<double>(degrees) + 0.5);
  return n % kDegreesPerTurn;
}

// The best candidate so far of an inverse lookup.
struct NearestAngle {
  int angle;
  float distance;
};

// Visits first..last in ascending order; a candidate replaces the best only
// when its table sine is strictly nearer the value.
void ConsiderAngles(float sine, int first, int last, NearestAngle& best) {
  for (int angle = first; angle <= last; ++angle) {
    float distance = sine - kSineTable[angle];
    if (distance < 0) distance = -distance;
    if (distance < best.distance) best = {angle, distance};
  }
}

}  // namespace

float SinDeg(float degrees) { return kSineTable[DegreeIndex(degrees)]; }

float CosDeg(float degrees) { return SinDeg(degrees + 90.0f); }

float TanDeg(float degrees) { return kTangentTable[DegreeIndex(degrees)]; }

float AsinFront(float sine) {
  NearestAngle best = {0, 256.0f};
  ConsiderAngles(sine, 0, 89, best);
  ConsiderAngles(sine, 270, 359, best);
  return static_cast<float>(best.angle);
}

float AsinBack(float sine) {
  NearestAngle best = {0, 256.0f};
  ConsiderAngles(sine, 90, 269, best);
  return static_cast<float>(best.angle);
}

float FastSqrt(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // The shift is arithmetic on the signed pattern; the subtraction is done
  // unsigned so that no pattern overflows.
  bits = 0x5F3759DFu - static_cast<uint32_t>(static_cast<int32_t>(bits) >> 1);
  float y;
  std::memcpy(&y, &bits, sizeof y);
  float halfX = x * 0.5f;
  float step = halfX * y;
  step = step * y;
  y = y * (1.5f - step);
  if (y == 0.0f) return 0.0f;
  return 1.0f / y;
}
