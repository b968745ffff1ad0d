// The game references found through the game's own getters, on a booted
// simulated console: the getter of the running build is called with the
// game's global pointer, the refresh waits for a player object, and the
// player's vehicle gives MovingObject and CarSpeed.
#include "game/game_refs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "booted_console.h"
#include "console/console.h"
#include "game/angles.h"
#include "game/game_objects.h"
#include "game/game_version.h"

namespace {

constexpr uint32_t kGlobalPointer = 0x08A1C5F0;
constexpr uint32_t kPlayer = 0x09000000;
constexpr uint32_t kCar = 0x09001000;

struct GetterAddresses {
  uint32_t playerObject, playerCar;
};
constexpr GetterAddresses kBuild1 = {0x08960424, 0x089602C8};
constexpr GetterAddresses kBuild2 = {0x0896075C, 0x08960600};

// What the stand-in getters return, and how often the player getter is
// still to report no player.
uint32_t gPlayer;
uint32_t gCar;
int gCallsWithoutPlayer;

uint32_t CheckedPointer(uint32_t callerGlobalPointer, uint32_t object) {
  if (callerGlobalPointer != kGlobalPointer) sim::RaiseFault("getter called without the game's global pointer");
  return object;
}
uint32_t PlayerGetter(uint32_t gp) {
  if (gCallsWithoutPlayer > 0) {
    --gCallsWithoutPlayer;
    return CheckedPointer(gp, 0);
  }
  return CheckedPointer(gp, gPlayer);
}
uint32_t CarGetter(uint32_t gp) { return CheckedPointer(gp, gCar); }

class GameRefsTest : public BootedConsole<testing::TestWithParam<int>> {
 protected:
  void SetUp() override {
    BootedConsole::SetUp();
    InitGameMap();
    GameVersion = GetParam();
    GameGlobalPointer = kGlobalPointer;
    const GetterAddresses& getters = GameVersion == 1 ? kBuild1 : kBuild2;
    sim::RegisterRoutine(getters.playerObject, PlayerGetter);
    sim::RegisterRoutine(getters.playerCar, CarGetter);
    gPlayer = kPlayer;
    gCar = 0;
    gCallsWithoutPlayer = 0;
  }
  void TearDown() override {
    BootedConsole::TearDown();
    InitGameMap();
  }
};

TEST_P(GameRefsTest, GettersOfTheRunningBuildFindThePlayerAndVehicle) {
  gCar = kCar;
  EXPECT_EQ(FindPlayerObject(), kPlayer);
  EXPECT_EQ(FindPlayerCar(), kCar);
}

TEST_P(GameRefsTest, OnFootTheRefreshMovesThePlayer) {
  RefreshGameRefs();
  EXPECT_EQ(GameRefs.PlayerObject, kPlayer);
  EXPECT_EQ(GameRefs.PlayerCar, 0u);
  EXPECT_EQ(GameRefs.MovingObject, kPlayer);
  EXPECT_EQ(GameRefs.CarSpeed, 0.0f);
}

TEST_P(GameRefsTest, DrivingTheRefreshMovesTheVehicleAndMeasuresItsSpeed) {
  gCar = kCar;
  sim::PokeFloat(kCar + kVelocityX, 3.0f);
  sim::PokeFloat(kCar + kVelocityY, -4.0f);
  sim::PokeFloat(kCar + kVelocityZ, 100.0f);  // climbing or falling is no speed
  RefreshGameRefs();
  EXPECT_EQ(GameRefs.PlayerCar, kCar);
  EXPECT_EQ(GameRefs.MovingObject, kCar);
  EXPECT_EQ(GameRefs.CarSpeed, FastSqrt(25.0f));
  EXPECT_NE(GameRefs.CarSpeed, 5.0f);  // the approximation, not the exact root
}

TEST_P(GameRefsTest, RefreshSetsTheObjectCursorToTheTranslatedPlacedObjectList) {
  RefreshGameRefs();
  EXPECT_EQ(ObjectCursor, GameVersion == 1 ? 0x094FA740u : 0x094FAA40u);
}

TEST_P(GameRefsTest, RefreshWaitsInFrameSleepsUntilThereIsAPlayer) {
  gCallsWithoutPlayer = 3;
  uint64_t before = sim::NowMicros();
  RefreshGameRefs();
  EXPECT_EQ(GameRefs.PlayerObject, kPlayer);
  EXPECT_EQ(sim::NowMicros() - before, 3u * 33333u);
}

TEST_P(GameRefsTest, WritePlayerWordStoresIntoThePlayerFoundAfresh) {
  gPlayer = kPlayer + 0x800;  // the game moved the player since the last refresh
  WritePlayerWord(kPlayerWantedLevel, 0);
  sim::Poke32(gPlayer + kPlayerWantedLevel, 5);
  WritePlayerWord(kPlayerWantedLevel, 2);
  EXPECT_EQ(sim::Peek32(gPlayer + kPlayerWantedLevel), 2u);
  gPlayer = 0;  // no player: nothing is written anywhere
  WritePlayerWord(kPlayerWantedLevel, 7);
  EXPECT_EQ(sim::Peek32(kPlayer + 0x800 + kPlayerWantedLevel), 2u);
}

INSTANTIATE_TEST_SUITE_P(Builds, GameRefsTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

// No recognised build: there is no getter to call, and no fault.
TEST(GameRefs, WithoutARecognisedBuildTheGettersFindNothing) {
  InitGameMap();
  EXPECT_EQ(FindPlayerObject(), 0u);
  EXPECT_EQ(FindPlayerCar(), 0u);
}

class IsBikeTest : public BootedConsole<> {
 protected:
  bool ModelIsBike(int16_t model) {
    sim::Poke16(kCar + kVehicleModel, static_cast<uint16_t>(model));
    return IsBike(kCar);
  }
};

TEST_F(IsBikeTest, OnlyTheBikeModelsAreBikes) {
  for (int16_t model : {178, 179, 190, 191, 202, 205, 212, 229, 230, 231, 232, 233, 252})
    EXPECT_TRUE(ModelIsBike(model)) << model;
  for (int16_t model : {0, 170, 177, 180, 192, 203, 228, 234, 251, 253, -178})
    EXPECT_FALSE(ModelIsBike(model)) << model;
  EXPECT_FALSE(IsBike(0));
}

}  // namespace
