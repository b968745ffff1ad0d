// The two whole-degree tables behind the angle routines. Scripts and cheats
// go through SinDeg and TanDeg (game/angles.h); the tables are exposed for
// the inverse lookups and for their tests.
#pragma once

constexpr int kDegreesPerTurn = 360;

extern const float kSineTable[kDegreesPerTurn];     // sin(i degrees)
extern const float kTangentTable[kDegreesPerTurn];  // tan(i degrees); 1.0e38 at 90 and 270
