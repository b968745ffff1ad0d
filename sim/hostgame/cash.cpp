/*
 * Pays the player for coming near a cash pickup and keeps the money word in range. An entry of
 * Game.pickupBackFrame is 0 while its pickup lies there, otherwise the frame at which it returns.
 */
#include "cash.h"

#include "console/console.h"
#include "layout.h"
#include "motion.h"
#include "objects.h"
#include "player.h"
#include "state.h"

namespace hostgame {
namespace {

// North and east of the safehouse door, away from where the player starts.
constexpr float kPickups[kCashPickups][2] = {{-806.0f, -1165.0f}, {-780.0f, -1185.0f}, {-820.0f, -1200.0f}};

}  // namespace

Vec3 PickupPosition(int pickup) { return Vec3{kPickups[pickup][0], kPickups[pickup][1], kGroundHeight}; }

bool PickupLying(int pickup) { return Game.pickupBackFrame[pickup] == 0; }

void CashFrame() {
  uint32_t vehicle = sim::Peek32(At(kPlayerVehicleSlot));
  Vec3 at = ReadVec((vehicle != 0 ? vehicle : PlayerRecord()) + kPosition);
  for (int pickup = 0; pickup < kCashPickups; ++pickup) {
    uint32_t& back = Game.pickupBackFrame[pickup];
    if (back != 0) {
      // Taken at frame 100, a pickup is back at frame 1900 and can be collected from the next
      // CashFrame on.
      if (Game.framesSinceBoot >= back) back = 0;
      continue;
    }
    Vec3 lies = PickupPosition(pickup);
    // Height is left out, so only the distance on the ground counts.
    Vec3 apart{at.x - lies.x, at.y - lies.y, 0};
    if (Length(apart) > kPickupReach) continue;
    PayPlayer(kPickupValue);
    back = Game.framesSinceBoot + kPickupReturnFrames;
  }
}

void PayPlayer(int32_t amount) {
  // Summed in 64 bits so the limits can be tested: 2147483600 plus 100 becomes 2147483647.
  int64_t money = static_cast<int32_t>(sim::Peek32(At(kMoney)));
  money += amount;
  if (money > INT32_MAX) money = INT32_MAX;
  if (money < INT32_MIN) money = INT32_MIN;
  sim::Poke32(At(kMoney), static_cast<uint32_t>(static_cast<int32_t>(money)));
}

}  // namespace hostgame
