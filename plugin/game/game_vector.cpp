/*
 * Copies vectors between game memory and GameVector as three consecutive floats, and adds scaled
 * ones.
 */
#include "game/game_vector.h"

#include "core/console_memory.h"

GameVector ReadVector(uint32_t address) { return {ReadFloat(address), ReadFloat(address + 4), ReadFloat(address + 8)}; }

void WriteVector(uint32_t address, const GameVector& v) {
  WriteFloat(address, v.x);
  WriteFloat(address + 4, v.y);
  WriteFloat(address + 8, v.z);
}

// Returns a new value, so callers may assign it back to a.
GameVector AddScaled(const GameVector& a, double k, const GameVector& b) {
  return {static_cast<float>(a.x + k * b.x), static_cast<float>(a.y + k * b.y), static_cast<float>(a.z + k * b.z)};
}
