/*
 * Steps one shared 32-bit state by multiply-and-add; unsigned wraparound supplies the modulus, and
 * masking the top bit keeps draws non-negative.
 */
#include "script/pseudo_random.h"

PseudoRandomGenerator PseudoRandom;

namespace {
constexpr uint32_t kStartState = 0x9CAE0196;
constexpr uint32_t kMultiplier = 0xBB40E62D;  // 3141592621
}  // namespace

int32_t DrawPseudoRandom() {
  PseudoRandom.state = PseudoRandom.state * kMultiplier + 1u;
  return static_cast<int32_t>(PseudoRandom.state & 0x7FFFFFFFu);
}

void InitPseudoRandom() { PseudoRandom.state = kStartState; }
