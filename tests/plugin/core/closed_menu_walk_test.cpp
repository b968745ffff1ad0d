// The slot walk with the menu open and closed: a closed menu passes over
// the slots that have nothing to do, and every switched-on user cheat still
// runs once a frame, in slot order, up to the last one a full file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cheat_page_console.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kLog = 0x09000000;  // the number of entries, then one word per cheat that ran

class MenuWalk : public CheatPage {
 protected:
  // kMaxUserCheats cheats; cheat i appends i to the log when it runs.
  void StartWithFullFile() {
    std::string text;
    for (int i = 0; i < kMaxUserCheats; ++i) {
      text += "#cheat Log " + std::to_string(i) + "\r\nn = getint(0x09000000);\r\nsetint(0x09000004 + n * 4, " +
              std::to_string(i) + ");\r\nsetint(0x09000000, n + 1);\r\n";
    }
    WriteCheatFile("cheats.txt", text);
    Start();
    ASSERT_EQ(UserCheatTable.count, kMaxUserCheats);
  }
  // The cheats that ran in one frame, in the order they ran.
  std::vector<int> OneFrameLog() {
    sim::Poke32(At(kLog), 0);
    Hold(0);
    std::vector<int> ran;
    const uint32_t entries = sim::Peek32(At(kLog));
    for (uint32_t e = 0; e < entries && e < 2 * kMaxUserCheats; ++e) {
      ran.push_back(static_cast<int>(sim::Peek32(At(kLog + 4 + 4 * e))));
    }
    return ran;
  }
};

TEST_P(MenuWalk, SwitchedOnCheatsRunInSlotOrderWithTheMenuOpenOrClosed) {
  StartWithFullFile();
  const std::vector<int> on = {0, 1, 150, kMaxUserCheats - 2, kMaxUserCheats - 1};
  for (int i : on) CheatSlots[kFirstUserCheatSlot + i] = 1;
  ASSERT_TRUE(Menu.menuOpen);
  EXPECT_EQ(OneFrameLog(), on) << "menu open";
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  ASSERT_FALSE(Menu.menuOpen);
  EXPECT_EQ(OneFrameLog(), on) << "menu closed";
  EXPECT_EQ(OneFrameLog(), on) << "menu closed, the next frame";
}

INSTANTIATE_FOR_BOTH_BUILDS(MenuWalk);

}  // namespace
