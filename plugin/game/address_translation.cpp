#include "game/address_translation.h"

#include "game/game_version.h"

namespace {

// Each row covers build-1 addresses up to and including its bound; rows are
// searched in order with unsigned compares. Above the last bound nothing moves.
struct TranslationRow {
  uint32_t upperBound;
  int32_t offset;
};

constexpr TranslationRow kTranslationTable[] = {
    {0x08934854, 0},      {0x08936F58, -0xD4},  {0x089C6D00, 0x338}, {0x08AC304C, 0x394},
    {0x08B73EFC, 0x3E0},  {0x08B82F00, 0x3C0},  {0x08B8A648, 0x3D0}, {0x08BB1974, 0x3C0},
    {0x08BB93E0, 0x3E0},  {0x08BB9850, 0x3C0},  {0x08BB9DB4, 0x3B4}, {0x08E8AB40, 0x3C0},
    {0x0995E4B0, 0x300},  {0x09A26E00, 0x340},
};

}  // namespace

int32_t Build2Offset(uint32_t address) {
  for (const TranslationRow& row : kTranslationTable) {
    if (address <= row.upperBound) return row.offset;
  }
  return 0;
}

uint32_t TranslateAddress(uint32_t address) {
  if (GameVersion != 2) return address;
  return address + static_cast<uint32_t>(Build2Offset(address));
}

uint32_t UntranslateAddress(uint32_t address) {
  if (GameVersion != 2) return address;
  return address - static_cast<uint32_t>(Build2Offset(address));
}
