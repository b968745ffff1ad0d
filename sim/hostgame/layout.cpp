#include "layout.h"

namespace hostgame {
namespace {

// Build 2 moved the game's sections; each row covers build-1 addresses up to
// and including its bound. Above the last bound nothing moved.
struct Shift {
  uint32_t upTo;
  int32_t by;
};

constexpr Shift kBuild2Shifts[] = {
    {0x08934854, 0},     {0x08936F58, -0xD4}, {0x089C6D00, 0x338}, {0x08AC304C, 0x394}, {0x08B73EFC, 0x3E0},
    {0x08B82F00, 0x3C0}, {0x08B8A648, 0x3D0}, {0x08BB1974, 0x3C0}, {0x08BB93E0, 0x3E0}, {0x08BB9850, 0x3C0},
    {0x08BB9DB4, 0x3B4}, {0x08E8AB40, 0x3C0}, {0x0995E4B0, 0x300}, {0x09A26E00, 0x340},
};

}  // namespace

uint32_t Place(int build, uint32_t build1Address) {
  if (build != 2) return build1Address;
  for (const Shift& s : kBuild2Shifts) {
    if (build1Address <= s.upTo) return build1Address + static_cast<uint32_t>(s.by);
  }
  return build1Address;
}

}  // namespace hostgame
