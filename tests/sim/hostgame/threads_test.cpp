// The game's threads and routines as the plug-in meets them: the presence
// test finds the game some frames after boot, in either build, and loses it
// on a reset; the getters answer only callers that loaded the game's global
// pointer; a suspended main thread stops the game where it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "core/console_memory.h"
#include "core/kernel.h"
#include "hostgame/game.h"
#include "game_fixture.h"

namespace {

// Runs the simulated game in both builds and looks at it from outside: the tests step frames, look
// up the threads and call the game's getters by address with a global pointer of their choice.
// Frame counts add up within a test until ResetGame or Reboot starts the game over, so the order
// of the RunFrames calls matters. The per-build tables hold build 1 first, and Build() - 1 picks
// the row.
struct Getters {
  uint32_t player, vehicle;
};
constexpr Getters kGetters[2] = {{0x08960424, 0x089602C8}, {0x0896075C, 0x08960600}};
constexpr uint32_t kMainEntry[2] = {0x08936880, 0x089367AC};

using GameThreadsTest = GameTest;

// Copies the 512 * 272 pixels of 4 bytes each (557,056 bytes) out of console memory. A copy is
// needed because the pointer from MemoryAt would show whatever is in that memory later, and a
// comparison with it would prove nothing.
std::vector<uint8_t> Picture() {
  const uint8_t* p = sim::MemoryAt(0x04178000, 512 * 272 * 4);
  return std::vector<uint8_t>(p, p + 512 * 272 * 4);
}

TEST_P(GameThreadsTest, ThePresenceTestFindsTheGameOnlyOnceItsThreadsExist) {
  // Stops one frame short of the threads' appearance, so the single frame run next pins the exact
  // frame and not just a range.
  sim::RunFrames(static_cast<int>(hostgame::kThreadsAppearFrame) - 1);
  EXPECT_EQ(LookForGameThreads().mainThread, 0);
  sim::RunFrames(1);
  GameThreads game = LookForGameThreads();
  ASSERT_NE(game.mainThread, 0);
  EXPECT_NE(game.soundThread, 0);
  EXPECT_EQ(game.version, Build());
  EXPECT_EQ(game.globalPointer, hostgame::GameGlobalPointerValue());

  SceKernelThreadInfo main, sound;
  ASSERT_TRUE(ReadThread(game.mainThread, &main));
  ASSERT_TRUE(ReadThread(game.soundThread, &sound));
  EXPECT_EQ(main.entry, kMainEntry[Build() - 1]);
  EXPECT_EQ(main.stackSize, 0x20000);
  EXPECT_EQ(sound.stackSize, 0x8000);
  EXPECT_EQ(sound.attr, 0x800040FFu);
  EXPECT_EQ(sound.gpReg, main.gpReg);
}

TEST_P(GameThreadsTest, ThePlayerComesAfterTheThreadsAndAResetTakesBothAway) {
  uint32_t gp = hostgame::GameGlobalPointerValue();
  const Getters& g = kGetters[Build() - 1];
  sim::RunFrames(static_cast<int>(hostgame::kThreadsAppearFrame));
  EXPECT_EQ(CallGameRoutine(g.player, gp), 0u) << "threads first, the player a little later";
  // The earlier call has already run the frames up to kThreadsAppearFrame, so just the difference
  // is left to reach the player's frame.
  sim::RunFrames(static_cast<int>(hostgame::kPlayerAppearsFrame - hostgame::kThreadsAppearFrame));
  EXPECT_EQ(CallGameRoutine(g.player, gp), hostgame::PlayerAddress());
  EXPECT_NE(hostgame::PlayerAddress(), 0u);
  EXPECT_EQ(CallGameRoutine(g.vehicle, gp), 0u) << "on foot";

  hostgame::ResetGame();
  sim::RunFrames(1);
  EXPECT_EQ(LookForGameThreads().mainThread, 0);
  EXPECT_EQ(CallGameRoutine(g.player, gp), 0u);
  // The count starts again at the reset. With the frame already run above, this goes one frame
  // past the player's appearance.
  sim::RunFrames(static_cast<int>(hostgame::kPlayerAppearsFrame));
  EXPECT_NE(LookForGameThreads().mainThread, 0);
  EXPECT_NE(CallGameRoutine(g.player, gp), 0u);
}

TEST_P(GameThreadsTest, PlayerAndVehiclesLiveAtOtherAddressesInTheOtherBuild) {
  BootUntilPlayer();
  uint32_t player = hostgame::PlayerAddress(), vehicle = hostgame::VehicleAddress(0);
  // 3 - Build() names the other build: 1 gives 2 and 2 gives 1. Both addresses are read before
  // this, while the first build's game is still running.
  Reboot(3 - Build());
  BootUntilPlayer();
  EXPECT_NE(hostgame::PlayerAddress(), player);
  EXPECT_NE(hostgame::VehicleAddress(0), vehicle);
}

struct GetterCall {
  const char* what;
  bool playerGetter;
  int32_t gpChange;  // added to the game's global pointer
  bool faults;
};

constexpr GetterCall kGetterCalls[] = {
    {"player getter, game's gp", true, 0, false},
    {"player getter, no gp", true, 0x7FFFFFFF, true},
    {"player getter, gp off by 4", true, 4, true},
    {"vehicle getter, gp off by -0x100", false, -0x100, true},
    {"vehicle getter, game's gp", false, 0, false},
};

TEST_P(GameThreadsTest, GettersFaultUnlessCalledWithTheGamesGlobalPointer) {
  const Getters& g = kGetters[Build() - 1];
  for (const GetterCall& call : kGetterCalls) {
    Reboot(Build());  // a fault ends a console's run: each call gets a console of its own
    BootUntilPlayer();
    // 0x7FFFFFFF is a marker for a pointer of 0 and is not added. A negative change works through
    // unsigned wraparound: -0x100 becomes 0xFFFFFF00, and adding that lowers the pointer by 0x100.
    uint32_t gp = call.gpChange == 0x7FFFFFFF ? 0 : hostgame::GameGlobalPointerValue() + static_cast<uint32_t>(call.gpChange);
    uint32_t got = CallGameRoutine(call.playerGetter ? g.player : g.vehicle, gp);
    EXPECT_EQ(sim::Faulted(), call.faults) << call.what;
    if (call.faults) {
      // The report must name the global pointer, so a fault from another cause, such as a wrong
      // getter address, does not pass for the expected one.
      EXPECT_NE(std::strstr(sim::FaultReport(), "global pointer"), nullptr) << sim::FaultReport();
    } else {
      EXPECT_EQ(got, call.playerGetter ? hostgame::PlayerAddress() : 0u) << call.what;
    }
  }
  faultExpected = true;
}

TEST_P(GameThreadsTest, TheOtherBuildsGetterAddressesHoldNoRoutine) {
  BootUntilPlayer();
  // 2 - Build() is the other build's row: index 1 for build 1, index 0 for build 2. The global
  // pointer is the right one, which leaves the address as the cause of the fault.
  CallGameRoutine(kGetters[2 - Build()].player, hostgame::GameGlobalPointerValue());
  EXPECT_TRUE(sim::Faulted());
  faultExpected = true;
}

TEST_P(GameThreadsTest, ASuspendedMainThreadRunsNoGameFramesAndItsPictureStays) {
  BootUntilPlayer();
  uint32_t player = hostgame::PlayerAddress();
  // The pad stays set through the suspension. The player would therefore keep moving if game
  // frames ran, and one frame after the resume is enough to see x grow.
  sim::SetPad(0x20);  // RIGHT: the player walks east
  sim::RunFrames(5);
  int main = LookForGameThreads().mainThread;
  ASSERT_EQ(sceKernelSuspendThread(main), 0);
  float x = sim::PeekFloat(player + 0x30);
  uint8_t minute = sim::Peek8(hostgame::BuildAddress(0x08BB3B41));
  std::vector<uint8_t> picture = Picture();
  sim::RunFrames(120);
  EXPECT_EQ(sim::PeekFloat(player + 0x30), x);
  EXPECT_EQ(sim::Peek8(hostgame::BuildAddress(0x08BB3B41)), minute) << "the clock stands still";
  EXPECT_TRUE(Picture() == picture) << "nobody redraws the picture";

  ASSERT_EQ(sceKernelResumeThread(main), 0);
  sim::RunFrames(1);
  EXPECT_GT(sim::PeekFloat(player + 0x30), x);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, GameThreadsTest, testing::Values(1, 2), BuildName);

}  // namespace
