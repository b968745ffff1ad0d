// Three floats of a game object's field (an axis, a position, a velocity)
// and the step the cheats move them by.
#pragma once

#include <cstdint>

struct GameVector {
  float x, y, z;
};

GameVector ReadVector(uint32_t address);
void WriteVector(uint32_t address, const GameVector& v);

// a + k * b on each axis, formed in double precision and rounded once to
// float, where the game's objects keep it.
GameVector AddScaled(const GameVector& a, double k, const GameVector& b);
