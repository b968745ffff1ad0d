// The rows with a handler but no page (Gameplay Speed, Drive On Walls, the
// menu colours): no page shows them, so they are driven here directly with
// a visible, selected turn through the menu's handler table, as a page that
// listed them would give.
#include <gtest/gtest.h>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/pad.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "vehicle_record.h"

namespace {

class OffPageRows : public VehicleRecordTest {
 protected:
  void Turn(int slot, int32_t repeat, bool enabled = false) {
    RowContext row = {slot, enabled, true, true};
    RowResult result = {false, false, enabled, false};
    Pad.slowRepeat = Pad.fastRepeat = repeat;
    RowHandlerFor(slot)(row, result);
    hasStatus = result.hasStatus;
  }
  bool hasStatus = false;
};

TEST_F(OffPageRows, GameplaySpeedStepsByTheRootOfTwoWithinItsBounds) {
  const uint32_t scale = GameAddresses[kTimeScaleAddress];
  struct Case {
    float from;
    int32_t key;
    float to;
  };
  const Case cases[] = {{1.0f, PSP_CTRL_RIGHT, 1.0f * 1.414567f}, {1.0f, PSP_CTRL_LEFT, 1.0f / 1.414567f},
                        {7.0f, PSP_CTRL_RIGHT, 7.0f},           {0.1f, PSP_CTRL_LEFT, 0.1f},
                        {6.9f, PSP_CTRL_RIGHT, 6.9f * 1.414567f}, {2.0f, 0, 2.0f}};
  for (const Case& c : cases) {
    sim::PokeFloat(scale, c.from);
    Turn(kGameplaySpeedSlot, c.key);
    EXPECT_NEAR(sim::PeekFloat(scale), c.to, 1e-5f) << c.from;
  }
}

TEST_F(OffPageRows, MenuColourRowsStayWithinAByte) {
  SetMenuColours();
  Turn(kFirstMenuColourSlot, PSP_CTRL_RIGHT);
  EXPECT_EQ(SlotSettings[kFirstMenuColourSlot], 163);
  SlotSettings[kFirstMenuColourSlot + 1] = 0;
  Turn(kFirstMenuColourSlot + 1, PSP_CTRL_LEFT);
  EXPECT_EQ(SlotSettings[kFirstMenuColourSlot + 1], 0);
  Turn(kLastMenuColourSlot, PSP_CTRL_RIGHT);
  EXPECT_EQ(SlotSettings[kLastMenuColourSlot], 255);
}

TEST_F(OffPageRows, DriveOnWallsPullsASlowVehicleTowardsItsFloor) {
  Turn(kDriveOnWallsSlot, 0, true);
  EXPECT_TRUE(hasStatus);
  EXPECT_TRUE(VehicleCheats.driveOnWalls);
  SetVec(kCar + kUpAxis, 1.0f, 0.0f, 0.0f);  // on a wall, wheels to the west
  Step();
  EXPECT_NEAR(F(kCar + kVelocityX), -0.0068f, 1e-7f);
  EXPECT_NEAR(F(kCar + kVelocityZ), 0.0068f, 1e-7f);  // gravity countered below 200 m
  VehicleCheats.hover = true;  // hovering takes over
  SetVec(kCar + kVelocityX, 0.0f, 0.0f, 0.0f);
  Step(PSP_CTRL_CROSS);
  EXPECT_GT(F(kCar + kVelocityX), -0.0068f);
  Turn(kDriveOnWallsSlot, 0, false);
  EXPECT_FALSE(VehicleCheats.driveOnWalls);
}

}  // namespace
