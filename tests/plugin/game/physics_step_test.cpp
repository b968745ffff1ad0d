// PhysicsStep's cheat branches on a vehicle and a player of our own, checked
// right after one step, before any game frame could move them again.
#include <gtest/gtest.h>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/game_objects.h"
#include "vehicle_record.h"

namespace {

struct BoostCase {
  const char* name;
  float strength;
  int32_t buttons;
  int16_t model;
  float velocityYChange;  // the vehicle faces +Y
  float turnSpeedZ;       // bikes steer with the stick (0.5) while boosting
};

void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }

// VehicleRecordTest is a fixture without parameters, so WithParamInterface adds only the
// parameter. TestWithParam would bring in testing::Test a second time.
class RocketBoost : public VehicleRecordTest, public ::testing::WithParamInterface<BoostCase> {};

// In the cases below the push is 0.00166 per unit of strength and keeps its sign: 3.0 gives
// 0.00498, -1.0 gives -0.00166.
TEST_P(RocketBoost, PushesAlongTheFacingWhileCrossIsHeld) {
  const BoostCase& c = GetParam();
  SetSettingFloat(kRocketBoostSlot, c.strength);
  sim::Poke16(kCar + kVehicleModel, c.model);
  SetVec(kCar + kVelocityX, 0.0f, 0.25f, 0.0f);
  Step(c.buttons, 0.5f);
  // Floats from 0.25 up are about 3e-8 apart, so the tolerance allows one rounding of the sum and
  // no more.
  EXPECT_NEAR(F(kCar + kVelocityY) - 0.25f, c.velocityYChange, 3e-8f);
  EXPECT_FLOAT_EQ(F(kCar + kVelocityX), 0.0f);
  // Every case holds the stick at 0.5, so the zero expected for model 200 shows that a car gets no
  // turn from it. Only the bike model 178 does.
  EXPECT_FLOAT_EQ(F(kCar + kTurnSpeedZ), c.turnSpeedZ);
}

INSTANTIATE_TEST_SUITE_P(
    Strengths, RocketBoost,
    ::testing::Values(BoostCase{"ZeroDoesNothing", 0.0f, PSP_CTRL_CROSS, 200, 0.0f, 0.0f},
                      BoostCase{"InsideTheDeadZone", 0.03f, PSP_CTRL_CROSS, 200, 0.0f, 0.0f},
                      BoostCase{"NotWithoutCross", 5.0f, PSP_CTRL_SQUARE, 200, 0.0f, 0.0f},
                      BoostCase{"MinusOnePushesBack", -1.0f, PSP_CTRL_CROSS, 200, -0.00166f, 0.0f},
                      BoostCase{"Forward", 3.0f, PSP_CTRL_CROSS | PSP_CTRL_UP, 200, 0.00498f, 0.0f},
                      BoostCase{"BikeSteersWithTheStick", 1.0f, PSP_CTRL_CROSS, 178, 0.00166f, -0.015f}),
    [](const ::testing::TestParamInfo<BoostCase>& info) { return std::string(info.param.name); });

class Hover : public VehicleRecordTest {
 protected:
  void SetUp() override {
    VehicleRecordTest::SetUp();
    CheatSlots[kHoverCarsSlot] = 1;
    VehicleCheats.hover = true;
  }
};

// The climb of 0.3 is far above the horizontal speed of about 0.016, yet it does not prevent the
// stop and is cleared too.
TEST_F(Hover, StopsDeadAtLowSpeedWithNoButtonHeld) {
  SetVec(kCar + kVelocityX, 0.01f, 0.012f, 0.3f);
  Step();
  EXPECT_EQ(F(kCar + kVelocityX), 0.0f);
  EXPECT_EQ(F(kCar + kVelocityY), 0.0f);
  EXPECT_EQ(F(kCar + kVelocityZ), 0.0f);
}

TEST_F(Hover, UpKeepsFourFifthsOfTheVelocityAndDriftsUpwards) {
  SetVec(kCar + kVelocityX, 0.01f, 0.0f, 0.0f);
  Step(PSP_CTRL_UP);
  // 0.93 of the old velocity survives the hover drag, 0.8 of that the brake.
  EXPECT_NEAR(F(kCar + kVelocityX), 0.01 * 0.93 * 0.8, 1e-9);
  // Starting from zero, 0.0074 is added before drag and brake and shrinks to about 0.0055. The
  // 0.01328 is added after both and stays whole, about 0.0188 together.
  EXPECT_NEAR(F(kCar + kVelocityZ), 0.0074 * 0.93 * 0.8 + 0.01328, 1e-8);
  EXPECT_GT(F(kCar + kVelocityY), 0.0f);  // carried along the facing
}

TEST_F(Hover, UpDoesNotLiftWhileTheMenuHasThePad) {
  PublishedMenuOpen = true;
  SetVec(kCar + kVelocityX, 0.0f, 0.0f, 0.0f);
  Step(PSP_CTRL_UP);
  // Drag and brake still apply, so only the 0.01328 of lift is missing compared with the test
  // above.
  EXPECT_NEAR(F(kCar + kVelocityZ), 0.0074 * 0.93 * 0.8, 1e-8);
}

TEST_F(Hover, KeepsTheVehicleUndamagedUnlessItIsHeavy) {
  sim::PokeFloat(kCar + kVehicleHealth, 300.0f);
  Step();
  EXPECT_EQ(F(kCar + kVehicleHealth), 1000.0f);
  CheatSlots[kHeavyVehicleSlot] = 1;
  // The step before restored the health to 1000, so the damage has to be set again.
  sim::PokeFloat(kCar + kVehicleHealth, 300.0f);
  Step();
  EXPECT_EQ(F(kCar + kVehicleHealth), 300.0f);
}

TEST_F(Hover, LiftRisesToJustAboveThreeAndSinksBackAtTheSameRate) {
  float last = F(kCar + kVehicleLift);
  int rising = 0;
  for (int frame = 0; frame < 80; ++frame) {
    Step();
    const float lift = F(kCar + kVehicleLift);
    if (lift > last) {
      EXPECT_NEAR(lift - last, 0.038f, 1e-5f);
      ++rising;
    }
    last = lift;
  }
  // 52 steps reach 2.976 and the 53rd 3.014, where the rise ends. The other 27 frames show that it
  // holds there.
  EXPECT_EQ(rising, 53);  // 1.0 + 52 steps is still below 3.0
  EXPECT_GE(last, 3.0f);
  EXPECT_LT(last, 3.038f);

  // Only the flag is cleared. The cheat slot stays on, so the sinking follows from the flag alone.
  VehicleCheats.hover = false;
  int sinking = 0;
  for (int frame = 0; frame < 80; ++frame) {
    Step();
    const float lift = F(kCar + kVehicleLift);
    EXPECT_GE(lift, 1.0f);  // never below the vehicle's own lift
    // On the first pass last still holds the peak of the rise, so the first step down is measured
    // too.
    if (lift < last) {
      EXPECT_LE(last - lift, 0.038f + 1e-5f);
      ++sinking;
    }
    last = lift;
  }
  EXPECT_EQ(last, 1.0f);
  EXPECT_GE(sinking, 53);  // rounding may leave a last sliver to the saved value
  EXPECT_LE(sinking, 54);
  EXPECT_FALSE(VehicleCheats.liftRaised);
}

TEST_F(Hover, TriangleSnapsTheLiftBackUntilThePlayerGetsOut) {
  // Ten steps of 0.038 raise the lift from 1.0 to about 1.38.
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_GT(F(kCar + kVehicleLift), 1.3f);
  Step(PSP_CTRL_TRIANGLE);
  EXPECT_EQ(F(kCar + kVehicleLift), 1.0f);
  Step();
  EXPECT_EQ(F(kCar + kVehicleLift), 1.0f);  // still disarmed without TRIANGLE
  Board(false);
  // This step runs with the player on foot, between getting out and boarding again. The next one
  // starts a new rise from 1.0.
  Step();
  Board(true);
  Step();
  EXPECT_NEAR(F(kCar + kVehicleLift), 1.038f, 1e-6f);
}

struct PaceCase {
  float speed;
  float positionChange;  // the player moves 0.1 along Y per frame
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << "speed " << c.speed; }

class WalkingSpeed : public VehicleRecordTest, public ::testing::WithParamInterface<PaceCase> {};

// No game frame runs here, so the position shows only what the cheat adds to the game's own
// movement: (speed - 1) * 0.83 * velocity. Speed 2 adds 0.083, 0.5 takes 0.0415 back, and 1
// changes nothing.
TEST_P(WalkingSpeed, ScalesThePlayersOwnMovement) {
  Board(false);
  PlayerCheats.walkingSpeed = GetParam().speed;
  SetVec(kPlayer + kVelocityX, 0.0f, 0.1f, 0.0f);
  Step();
  EXPECT_NEAR(F(kPlayer + kPositionY) - 20.0f, GetParam().positionChange, 1e-5f);
  EXPECT_EQ(F(kPlayer + kPositionX), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkingSpeed,
                         ::testing::Values(PaceCase{1.0f, 0.0f}, PaceCase{2.0f, 0.083f}, PaceCase{0.5f, -0.0415f},
                                           PaceCase{-1.0f, -0.166f}));

}  // namespace
