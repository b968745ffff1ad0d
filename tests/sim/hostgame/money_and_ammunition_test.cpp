// The values worth finding with the memory tools: the money at a fixed
// address, which cash pickups and rewards change, and the ammunition in the
// player's object, which firing lowers.
#include <gtest/gtest.h>

#include <cstdint>

#include "console/console.h"
#include "hostgame/game.h"
#include "game_fixture.h"

namespace {

constexpr uint32_t kMoney = 0x08BDE5F8;  // build-1 address
constexpr uint32_t kAmmo = 0x5A0;        // in the player's object
constexpr uint32_t kUp = 0x10, kSquare = 0x8000;
constexpr int kWalkToPickupFrames = 400;  // 20 m north at walking pace, with room to spare
constexpr int kPickupReturnFrames = 1800;

using MoneyAndAmmunition = GameTest;

int32_t Money() { return static_cast<int32_t>(sim::Peek32(hostgame::BuildAddress(kMoney))); }
int32_t Ammo() { return static_cast<int32_t>(sim::Peek32(hostgame::PlayerAddress() + kAmmo)); }

TEST_P(MoneyAndAmmunition, RewardsChangeTheMoneyAndStopAtTheLimits) {
  BootUntilPlayer();
  EXPECT_EQ(Money(), 1000);
  hostgame::PayOut(500);
  EXPECT_EQ(Money(), 1500);
  hostgame::PayOut(-2000);
  EXPECT_EQ(Money(), -500);
  hostgame::PayOut(INT32_MAX);
  hostgame::PayOut(INT32_MAX);
  EXPECT_EQ(Money(), INT32_MAX);
}

// The pickup north of the start pays once, then comes back half a minute
// later and pays again to a player still standing there.
TEST_P(MoneyAndAmmunition, ACashPickupPaysOnceAndComesBack) {
  BootUntilPlayer();
  sim::SetPad(kUp);
  int frames = 0;
  while (Money() == 1000 && frames < kWalkToPickupFrames) {
    sim::RunFrames(1);
    ++frames;
  }
  sim::SetPad(0);
  ASSERT_EQ(Money(), 1100) << "no pickup within reach after " << frames << " frames";
  sim::RunFrames(kPickupReturnFrames - 10);
  EXPECT_EQ(Money(), 1100);
  sim::RunFrames(20);
  EXPECT_EQ(Money(), 1200);
}

TEST_P(MoneyAndAmmunition, SquareOnFootFiresOneRoundWhileAnyIsLeft) {
  BootUntilPlayer();
  EXPECT_EQ(Ammo(), 120);
  Press(kSquare);
  Press(kSquare);
  EXPECT_EQ(Ammo(), 118);
  sim::SetPad(kSquare);
  sim::RunFrames(30);
  EXPECT_EQ(Ammo(), 117) << "one round a press, not one a frame";
  sim::SetPad(0);
  sim::RunFrames(1);
  sim::Poke32(hostgame::PlayerAddress() + kAmmo, 1);
  Press(kSquare);
  Press(kSquare);
  EXPECT_EQ(Ammo(), 0);
  ASSERT_TRUE(hostgame::EnterNearestVehicle());
  sim::Poke32(hostgame::PlayerAddress() + kAmmo, 5);
  Press(kSquare);
  EXPECT_EQ(Ammo(), 5) << "SQUARE brakes in a vehicle";
}

INSTANTIATE_TEST_SUITE_P(Builds, MoneyAndAmmunition, testing::Values(1, 2), BuildName);

}  // namespace
