/*
 * Recognises bikes by looking up the vehicle's model id in a fixed list; a zero address returns
 * false before memory is read.
 */
#include "game/game_objects.h"

#include "core/console_memory.h"

namespace {

constexpr int16_t kBikeModels[] = {178, 179, 190, 191, 202, 205, 212, 229, 230, 231, 232, 233, 252};

}  // namespace

bool IsBike(uint32_t vehicle) {
  if (vehicle == 0) return false;
  int16_t model = static_cast<int16_t>(Read16(vehicle + kVehicleModel));
  for (int16_t bike : kBikeModels) {
    if (model == bike) return true;
  }
  return false;
}
