// The frame's budget for the user cheats: with more work switched on than a
// frame holds, the cheats run in turn, every one as often as the others,
// none of them fails because of another's work, and a switch-off part that
// finds no room still runs, once, in a later frame.
#include <string>
#include <vector>

#include "cheat_page_console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kCounters = 0x09F00000;  // cheat n counts its runs at kCounters + 4n

// A cheat that counts its runs and then does the work of an ordinary loop
// of some 70,000 steps, near its run's bound: two of them fill a frame.
std::string HeavyCounter(int n) {
  const std::string counter = std::to_string(kCounters + 4 * n);
  return "#cheat Heavy " + std::to_string(n) + "\r\nsetint(" + counter + ", getint(" + counter +
         ") + 1); for (i = 0; i < 2000; i++) ;\r\n";
}

std::string LightCounter(int n) {
  const std::string counter = std::to_string(kCounters + 4 * n);
  return "#cheat Light " + std::to_string(n) + "\r\nsetint(" + counter + ", getint(" + counter + ") + 1);\r\n";
}

constexpr char kLooping[] = "#cheat Looping\r\nn = 0; for (;;) n++;\r\n";

class UserCheatTurnTest : public CheatPage {
 protected:
  // Opens the page and switches every cheat of the file on.
  void StartWithEveryCheatOn(const std::string& file) {
    WriteCheatFile("cheats.txt", file);
    Start();
    GoToUserCheats(200);
    for (int n = 0; n < UserCheatTable.count; ++n) CheatSlots[kFirstUserCheatSlot + n] = 1;
  }
  std::vector<uint32_t> Counts(int cheats) {
    std::vector<uint32_t> counts;
    for (int n = 0; n < cheats; ++n) counts.push_back(sim::Peek32(At(kCounters + 4 * static_cast<uint32_t>(n))));
    return counts;
  }
  // Frames one at a time; false when a row among the first `cheats` showed
  // anything but ON in one of them.
  bool EveryRowOnFor(int frames, int cheats) {
    for (int frame = 0; frame < frames; ++frame) {
      Hold(0);
      for (int n = 0; n < cheats; ++n) {
        if (Status(kFirstUserCheatSlot + n) != "   ON ") return false;
      }
    }
    return true;
  }
};

TEST_P(UserCheatTurnTest, CheatsThatFitTheFrameAllRunInEveryFrame) {
  std::string file;
  for (int n = 0; n < 12; ++n) file += LightCounter(n);
  StartWithEveryCheatOn(file);
  Hold(0);
  const std::vector<uint32_t> before = Counts(12);
  EXPECT_TRUE(EveryRowOnFor(5, 12));
  for (int n = 0; n < 12; ++n) EXPECT_EQ(Counts(12)[n], before[n] + 5) << "cheat " << n;
}

// Six cheats of which two fill a frame: three frames a round, two cheats a
// frame in file order, and each runs once a round.
TEST_P(UserCheatTurnTest, TooMuchWorkForOneFrameRunsInTurnAndNoCheatFails) {
  std::string file;
  for (int n = 0; n < 6; ++n) file += HeavyCounter(n);
  StartWithEveryCheatOn(file);
  const std::vector<uint32_t> start = Counts(6);
  Hold(0);
  EXPECT_EQ(Counts(6), (std::vector<uint32_t>{start[0] + 1, start[1] + 1, start[2], start[3], start[4], start[5]}));
  Hold(0);
  EXPECT_EQ(Counts(6), (std::vector<uint32_t>{start[0] + 1, start[1] + 1, start[2] + 1, start[3] + 1, start[4], start[5]}));
  EXPECT_TRUE(EveryRowOnFor(10, 6)) << "a cheat that waits shows what its last run gave";
  // Twelve frames: four rounds.
  for (int n = 0; n < 6; ++n) EXPECT_EQ(Counts(6)[n], start[n] + 4) << "cheat " << n;
}

// A cheat that loops until its run's bound fails alone; the cheats behind
// it wait and run in the next frame, without an error.
TEST_P(UserCheatTurnTest, ALoopingCheatFailsAloneAndTheOthersRunInTheFramesBetween) {
  StartWithEveryCheatOn(std::string(kLooping) + LightCounter(1) + LightCounter(2));
  Hold(0, 2);
  const std::vector<uint32_t> before = Counts(3);
  for (int frame = 0; frame < 6; ++frame) {
    Hold(0);
    EXPECT_EQ(Status(202), "ERROR ");
    EXPECT_EQ(Status(203), "   ON ");
    EXPECT_EQ(Status(204), "   ON ");
  }
  EXPECT_EQ(Counts(3)[1], before[1] + 3);
  EXPECT_EQ(Counts(3)[2], before[2] + 3);
}

// Two looping cheats ahead of a counter with a switch-off part: the counter
// runs one frame in three. Switched off in a frame without room, its
// switch-off part waits and then runs, once.
TEST_P(UserCheatTurnTest, ASwitchOffPartWithoutRoomRunsOnceInALaterFrame) {
  const uint32_t offRuns = kCounters + 0x100;
  const std::string off = std::to_string(offRuns);
  StartWithEveryCheatOn(std::string(kLooping) + kLooping + LightCounter(2) + "#off\r\nsetint(" + off + ", getint(" +
                        off + ") + 1);\r\n");
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_DOWN);
  ASSERT_EQ(Menu.selected, 204);
  // The frame after the counter ran starts a round: the loops take it.
  const uint32_t ran = Counts(3)[2];
  for (int frame = 0; frame < 3 && Counts(3)[2] == ran; ++frame) Hold(0);
  ASSERT_NE(Counts(3)[2], ran);
  Hold(PSP_CTRL_CROSS);
  EXPECT_EQ(CheatSlots[204], 0);
  EXPECT_EQ(sim::Peek32(At(offRuns)), 0u) << "the switch-off part ran without room";
  Hold(0, 6);
  EXPECT_EQ(sim::Peek32(At(offRuns)), 1u);
  EXPECT_EQ(Status(204), "  OFF ");
}

INSTANTIATE_FOR_BOTH_BUILDS(UserCheatTurnTest);

}  // namespace
