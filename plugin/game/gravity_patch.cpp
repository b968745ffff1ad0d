#include "game/gravity_patch.h"

#include <cstdint>
#include <cstring>

#include "core/console_memory.h"
#include "game/address_translation.h"
#include "game/game_addresses.h"

void SetGravityPatch(float factor) {
  const float gravity = static_cast<float>(factor * 0.008);
  uint32_t bits;
  std::memcpy(&bits, &gravity, sizeof bits);
  // Each instruction carries its half of the constant in its low halfword,
  // which is the halfword at the instruction's address (little-endian).
  Write16(TranslateAddress(kGravityHighInstruction), static_cast<uint16_t>(bits >> 16));
  Write16(TranslateAddress(kGravityLowInstruction), static_cast<uint16_t>(bits & 0xFFFF));
}
