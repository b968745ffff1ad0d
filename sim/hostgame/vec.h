// Three-float vectors as the game stores them in its records.
#pragma once

#include <cmath>
#include <cstdint>

#include "console/console.h"

namespace hostgame {

struct Vec3 {
  float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed: x crossed with y gives z. Swapping the arguments turns the result round.
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A length of 1e-6 or less, or NaN, gives the zero vector, so a caller that needs a direction must
// check for it.
inline Vec3 Normalised(Vec3 a) {
  float l = Length(a);
  return l > 1e-6f ? a * (1.0f / l) : Vec3{0, 0, 0};
}

// Takes the address of x; y and z follow at 4 and 8 bytes.
inline Vec3 ReadVec(uint32_t address) {
  return {sim::PeekFloat(address), sim::PeekFloat(address + 4), sim::PeekFloat(address + 8)};
}
inline void WriteVec(uint32_t address, Vec3 v) {
  sim::PokeFloat(address, v.x);
  sim::PokeFloat(address + 4, v.y);
  sim::PokeFloat(address + 8, v.z);
}

}  // namespace hostgame
