// The vehicle rows of page 0 over the stand-in game, in both builds.
#include <gtest/gtest.h>

#include "cheat_scenario.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "game/builtin_rows.h"
#include "hostgame/game.h"
#include "hostgame/picture.h"
#include "game/game_objects.h"

namespace {

constexpr int16_t kSaloon = 176;  // parked beside the start
constexpr int16_t kBike = 178;
constexpr uint32_t kBikePatchSites[4] = {0x08A654D4, 0x088EFE8C, 0x08A5B588, 0x088A826C};
constexpr uint32_t kPatchWord = 0x24020000;
constexpr uint32_t kVehicleStateWord = 0x2F0;  // the game's: 2 is a wreck
constexpr uint32_t kWreck = 2;

class VehicleRows : public CheatScenario {
 protected:
  // The z part of the up axis is 1 for a level vehicle and -1 for one on its roof; -0.9 leaves
  // room for a slight tilt.
  bool UpsideDown(uint32_t car) { return F(car + kUpAxisZ) < -0.9f; }
  // The dot product of velocity and forward axis, without the z parts. Driving backwards gives a
  // negative value, and sliding sideways adds nothing.
  float ForwardSpeed(uint32_t car) {
    return F(car + kVelocityX) * F(car + kForwardAxis) + F(car + kVelocityY) * F(car + kForwardAxis + 4);
  }
};

// The plug-in turns the right axis round; the game's next frame then lands
// the vehicle on its wheels.
TEST_P(VehicleRows, AutomaticFlipRightsTheVehicleAtMostOnceIn31Frames) {
  const uint32_t car = Drive(kSaloon);
  CheatSlots[kAutomaticFlipSlot] = 1;
  Hold(0, 40);
  EXPECT_GT(F(car + kRightAxis), 0.5f);  // never flipped while upright
  ASSERT_TRUE(hostgame::FlipVehicle());
  ASSERT_LT(F(car + kRightAxis), -0.5f);
  Hold(0);  // the counter is long past 31: flipped at once
  EXPECT_GT(F(car + kRightAxis), 0.5f);
  Hold(0);
  EXPECT_FALSE(UpsideDown(car));
  ASSERT_TRUE(hostgame::FlipVehicle());
  // Starts at 1 for the frame already run since the first flip, so 31 turns of the loop make the
  // expected 32. The limit of 100 ends the loop if no flip comes.
  int frames = 1;
  while (F(car + kRightAxis) < 0.0f && frames < 100) {
    Hold(0);
    ++frames;
  }
  // The counter restarts at 0 with a flip and must reach 31 before the next.
  EXPECT_EQ(frames, 32);
  Hold(0);
  EXPECT_FALSE(UpsideDown(car));
}

TEST_P(VehicleRows, ManualFlipNeedsTheRowSelected) {
  const uint32_t car = Drive(kSaloon);
  ASSERT_TRUE(hostgame::FlipVehicle());
  Hold(0);
  // The row is not selected yet, so the button has to be ignored; the automatic flip is off by
  // default and cannot right the car instead.
  Press(PSP_CTRL_CIRCLE);
  EXPECT_TRUE(UpsideDown(car));
  Select(kAutomaticFlipSlot);
  EXPECT_TRUE(ScreenShows(" CIRCLE = Manual flip"));
  Press(PSP_CTRL_CIRCLE);
  EXPECT_FALSE(UpsideDown(car));
}

TEST_P(VehicleRows, NeverFallOffPatchesTheGameOnlyWhileRidingABike) {
  Hold(0);
  // Read before boarding a bike. The later checks compare all four sites with this one word, so
  // the game must hold the same word at each of them.
  const uint32_t gameWord = sim::Peek32(At(kBikePatchSites[0]));
  ASSERT_NE(gameWord, kPatchWord);
  Drive(kBike);
  Hold(0);
  for (uint32_t site : kBikePatchSites) EXPECT_EQ(sim::Peek32(At(site)), kPatchWord);
  ASSERT_TRUE(hostgame::LeaveCurrentVehicle());
  Hold(0);
  for (uint32_t site : kBikePatchSites) EXPECT_EQ(sim::Peek32(At(site)), gameWord);
  Drive(kSaloon);
  Hold(0, 3);
  for (uint32_t site : kBikePatchSites) EXPECT_EQ(sim::Peek32(At(site)), gameWord);
}

TEST_P(VehicleRows, RiderStaysOnTheBikeOverAKerbOnlyWithThePatch) {
  for (bool patched : {true, false}) {
    CheatSlots[kNeverFallOffBikeSlot] = patched ? 1 : 0;
    const uint32_t bike = Drive(kBike);
    CloseMenu();
    bool thrownOff = false;
    for (int frame = 0; frame < 600 && !thrownOff; ++frame) {
      Hold(PSP_CTRL_CROSS);
      thrownOff = Car() != bike;
    }
    EXPECT_EQ(thrownOff, !patched);
    // In the patched run the rider is still on the bike and must get off before the second run
    // boards one.
    if (Car() != 0) hostgame::LeaveCurrentVehicle();
    OpenMenu();
  }
}

TEST_P(VehicleRows, AlwaysOnFireBurnsOnSevenFramesOfEightAndNeverExplodes) {
  const uint32_t car = Drive(kSaloon);
  Select(kCarStateSlot);
  // Five presses but four states: the last name stands twice because the row stops at its upper
  // end.
  const char* const names[] = {"Your Car Is: Always Steaming", "Your Car Is: Always Smoking",
                               "Your Car Is: Always Really Smoking", "Your Car Is: Always On Fire",
                               "Your Car Is: Always On Fire"};
  for (const char* name : names) {
    Press(PSP_CTRL_RIGHT);
    EXPECT_EQ(Label(kCarStateSlot), name);
  }
  int burning = 0;
  int framesOnFire = 0;  // in the game's picture
  for (int frame = 0; frame < 16; ++frame) {
    Hold(0);
    const float health = F(car + kVehicleHealth);
    EXPECT_TRUE(health == 240.0f || health == 1000.0f) << health;
    burning += health == 240.0f;
    framesOnFire += PixelsOfColour(hostgame::kFireColour) > 0;
  }
  // Sixteen frames are two rounds of eight, each with seven frames at 240 and one at 1000, hence 2
  // * 7 = 14. The total holds wherever in a round the loop starts.
  EXPECT_EQ(burning, 14);
  EXPECT_EQ(framesOnFire, 14);
  // Well past the time a fire takes to blow a car up.
  for (int frame = 0; frame < 400; ++frame) {
    Hold(0);
    ASSERT_NE(sim::Peek32(car + kVehicleStateWord), kWreck) << "exploded after " << frame << " frames";
  }
  // Left alone at the same health the game blows the car up.
  CheatSlots[kCarStateSlot] = 0;
  // The counter-check: 240 is written before every frame with no break at 1000, and the car must
  // blow up within 800 frames. Without this the 400 quiet frames above would prove little.
  for (int frame = 0; frame < 800 && sim::Peek32(car + kVehicleStateWord) != kWreck; ++frame) {
    SetF(car + kVehicleHealth, 240.0f);
    Hold(0);
  }
  EXPECT_EQ(sim::Peek32(car + kVehicleStateWord), kWreck);
}

TEST_P(VehicleRows, IndestructibleHoldsTheHealthAboveAnyDamage) {
  const uint32_t car = Drive(kSaloon);
  ASSERT_TRUE(hostgame::FlipVehicle());  // upside down the game damages it every frame
  Hold(0, 100);
  EXPECT_EQ(F(car + kVehicleHealth), 1.0e14f);
  EXPECT_EQ(sim::Peek32(car + 0x10C), 0u);
}

TEST_P(VehicleRows, HeavyVehiclePullsAwayMoreSlowly) {
  const uint32_t car = Drive(kSaloon);
  CloseMenu();
  Hold(PSP_CTRL_CROSS, 40);
  const float light = ForwardSpeed(car);
  // Brakes and then rolls to lose the speed of the first run; what is left is taken off through
  // start, so only the gain over 40 frames is compared.
  Hold(PSP_CTRL_SQUARE, 200);
  Hold(0, 100);
  CheatSlots[kHeavyVehicleSlot] = 1;
  Hold(0);
  EXPECT_EQ(F(car + kVehicleMass), 500000.0f);
  EXPECT_EQ(F(car + kVehicleTurnMass), 850000.0f);
  EXPECT_EQ(F(car + kVehicleHandling), 0.8f);
  const float start = ForwardSpeed(car);
  Hold(PSP_CTRL_CROSS, 40);
  EXPECT_LT(ForwardSpeed(car) - start, 0.5f * light);
}

TEST_P(VehicleRows, RocketBoostPushesForwardOrBackAndNothingAtZero) {
  Select(kRocketBoostSlot);
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Label(kRocketBoostSlot), "Rocket Boost: -1");
  EXPECT_EQ(CheatSlots[kRocketBoostSlot], 1);
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(CheatSlots[kRocketBoostSlot], 0);
  CloseMenu();
  // The same car from standstill, 30 frames of throttle at each strength.
  const float strengths[3] = {0.0f, -1.0f, 10.0f};
  float speeds[3];
  for (int run = 0; run < 3; ++run) {
    SetSettingFloat(kRocketBoostSlot, strengths[run]);
    const uint32_t car = Drive(kSaloon);
    Hold(PSP_CTRL_CROSS, 30);
    speeds[run] = ForwardSpeed(car);
    hostgame::LeaveCurrentVehicle();
    // Clears x, y and z of the velocity, 4 bytes apart, so that speed from one run cannot carry
    // over into the next.
    for (uint32_t axis = 0; axis < 3; ++axis) SetF(car + kVelocityX + 4 * axis, 0.0f);
    Hold(0);
  }
  EXPECT_LT(speeds[1], speeds[0] - 0.02f);  // -1 holds the car back
  EXPECT_GT(speeds[2], speeds[0] + 0.2f);
}

TEST_P(VehicleRows, HoverStopsDeadAndDriftsUpWithUp) {
  const uint32_t car = Drive(kSaloon);
  CloseMenu();
  CheatSlots[kHoverCarsSlot] = 1;
  Hold(0, 20);
  const float x = F(car + kPositionX);
  const float y = F(car + kPositionY);
  // The first 20 frames are for stopping; over the next 20 the position may not change at all, as
  // the comparison is exact.
  Hold(0, 20);
  EXPECT_EQ(F(car + kPositionX), x);
  EXPECT_EQ(F(car + kPositionY), y);
  const float z = F(car + kPositionZ);
  Hold(PSP_CTRL_UP, 60);
  EXPECT_GT(F(car + kPositionZ), z + 1.0f);
}

TEST_P(VehicleRows, HoverLiftRaisesTheVehicleAndLowersItBack) {
  const uint32_t car = Drive(kSaloon);
  const float ownLift = F(car + kVehicleLift);
  CheatSlots[kHoverCarsSlot] = 1;
  float last = ownLift;
  for (int frame = 0; frame < 70; ++frame) {
    Hold(0);
    const float lift = F(car + kVehicleLift);
    EXPECT_LE(lift - last, 0.038f + 1e-5f);
    last = lift;
  }
  // Steps of at most 0.038 that end once 3.0 is reached can overshoot by less than one step, so
  // the final lift lies from 3.0 up to 3.038.
  EXPECT_GE(last, 3.0f);
  EXPECT_LT(last, 3.038f);
  CheatSlots[kHoverCarsSlot] = 0;
  Hold(0, 2);  // the row passes its flag on after this frame's physics
  EXPECT_NEAR(last - F(car + kVehicleLift), 0.038f, 1e-5f);
  Hold(0, 60);
  // An exact comparison: the way down has to finish on the vehicle's own lift, not merely within
  // one step of it.
  EXPECT_EQ(F(car + kVehicleLift), ownLift);
}

INSTANTIATE_FOR_BOTH_BUILDS(VehicleRows);

}  // namespace
