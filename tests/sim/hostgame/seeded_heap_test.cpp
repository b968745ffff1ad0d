// The game's allocated records: without a seed each stands where it always
// has (scenarios, guides and tests name those addresses), with a seed they
// move as another boot's allocations would, never onto each other, the same
// way for the same seed, and always reachable through the game's pointer
// slots, which is how the plug-in finds the player and its vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/game_refs.h"
#include "game_fixture.h"
#include "hostgame/game.h"

namespace {

struct Records {
  uint32_t player, vehicles, mission, garage;
  bool operator==(const Records&) const = default;
};

// The records as the game's slots and the garage lead to them.
Records Found() {
  return Records{hostgame::PlayerAddress(), hostgame::VehicleAddress(0), hostgame::MissionAddress(),
                 hostgame::GarageAddress()};
}

class SeededHeap : public GameTest {
 protected:
  Records BootWithSeed(uint32_t seed) {
    plan.seed = seed;
    Reboot(Build());
    BootUntilPlayer();
    return Found();
  }
};

TEST_P(SeededHeap, WithoutASeedEveryRecordStandsAtItsFixedPlace) {
  BootUntilPlayer();
  const Records fixed = Build() == 1 ? Records{0x09AB2C40, 0x09AC0000, 0x09AC7000, 0x09AC7040}
                                     : Records{0x09AB6F10, 0x09AC5A80, 0x09ACCA80, 0x09ACCAC0};
  EXPECT_EQ(Found(), fixed);
  EXPECT_EQ(BootWithSeed(0), fixed);
}

TEST_P(SeededHeap, ASeedMovesTheRecordsApartAndTheSameSeedAgainPutsThemBack) {
  const uint32_t seeds[] = {1, 2, 3, 77, 4294967295u};
  std::vector<Records> layouts;
  for (uint32_t seed : seeds) {
    const Records r = BootWithSeed(seed);
    layouts.push_back(r);
    // In the seeded area, and no record overlaps another.
    const std::pair<uint32_t, uint32_t> spans[] = {
        {r.player, 0x920}, {r.vehicles, 16 * 0x700}, {r.mission, 0x40}, {r.garage, 0x20}};
    for (const auto& [at, size] : spans) {
      EXPECT_GE(at, 0x09B00000u) << "seed " << seed;
      EXPECT_LE(at + size, 0x09C00000u) << "seed " << seed;
      EXPECT_EQ(at % 0x40, 0u) << "seed " << seed;
      for (const auto& [other, otherSize] : spans) {
        if (other != at) {
          EXPECT_TRUE(at + size <= other || other + otherSize <= at) << "seed " << seed;
        }
      }
    }
    EXPECT_EQ(BootWithSeed(seed), r) << "seed " << seed << " laid out twice";
  }
  for (size_t i = 0; i < layouts.size(); ++i) {
    for (size_t j = i + 1; j < layouts.size(); ++j) {
      EXPECT_NE(layouts[i].mission, layouts[j].mission) << "seeds " << seeds[i] << " and " << seeds[j];
      EXPECT_NE(layouts[i].player, layouts[j].player) << "seeds " << seeds[i] << " and " << seeds[j];
    }
  }
}

// The values a player wants, in the records wherever they are: the mission
// timer counting down a second per 60 frames, the garage's car whole.
TEST_P(SeededHeap, TheMissionTimerAndTheGaragesCarFollowTheirRecords) {
  for (uint32_t seed : {0u, 5u}) {
    const Records r = BootWithSeed(seed);
    EXPECT_EQ(sim::Peek32(r.mission + 0x18), 300u) << "seed " << seed;
    sim::RunFrames(60 * 3);
    EXPECT_EQ(sim::Peek32(r.mission + 0x18), 297u) << "seed " << seed;
    const uint32_t car = sim::Peek32(r.garage + 0x8);
    EXPECT_EQ(car, r.vehicles + 5 * 0x700) << "seed " << seed;
    EXPECT_EQ(sim::PeekFloat(car + 0x27C), 1000.0f) << "seed " << seed;
    ASSERT_TRUE(hostgame::EnterNearestVehicle());
    EXPECT_GE(hostgame::PlayerVehicleAddress(), r.vehicles) << "seed " << seed;
    EXPECT_LT(hostgame::PlayerVehicleAddress(), r.vehicles + 16 * 0x700) << "seed " << seed;
  }
}

TEST_P(SeededHeap, ATimerRunsOutAtZeroAndAResetKeepsTheSeed) {
  const Records r = BootWithSeed(9);
  sim::Poke32(r.mission + 0x18, 1);
  sim::RunFrames(60 * 2);
  EXPECT_EQ(sim::Peek32(r.mission + 0x18), 0u);
  hostgame::ResetGame();
  BootUntilPlayer();
  EXPECT_EQ(Found(), r);
  EXPECT_EQ(sim::Peek32(r.mission + 0x18), 300u);
}

// The plug-in finds the moved player through the game's getter, as always.
TEST_P(SeededHeap, ThePluginFindsTheMovedPlayer) {
  plan.seed = 12;
  plan.plugin = harness::PluginStart::Thread;
  Reboot(Build());
  ASSERT_TRUE(harness::RunUntilAttached(400));
  EXPECT_GE(GameRefs.PlayerObject, 0x09B00000u);
  EXPECT_EQ(GameRefs.PlayerObject, hostgame::PlayerAddress());
}

INSTANTIATE_TEST_SUITE_P(Builds, SeededHeap, testing::Values(1, 2), BuildName);

}  // namespace
