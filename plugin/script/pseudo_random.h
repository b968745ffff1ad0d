// The plug-in's one pseudo-random generator. The script function rand() and
// the video recorder draw from the same state, so they share one sequence.
#pragma once

#include <cstdint>

struct PseudoRandomGenerator {
  uint32_t state;  // advanced by every draw
};
extern PseudoRandomGenerator PseudoRandom;

// state := state * 3141592621 + 1 (mod 2^32); the draw is its low 31 bits,
// 0 .. 2^31 - 1.
int32_t DrawPseudoRandom();

// Start value: the state every start of the plug-in begins from.
void InitPseudoRandom();
