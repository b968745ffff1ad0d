// CROSS toggles the selected row's status, once per press and only alone;
// the status column shows the value from before the frame's toggle.
#include <gtest/gtest.h>

#include "core/kernel.h"
#include "core/menu.h"
#include "menu_console.h"
#include "screen_reader.h"

namespace {

constexpr int kCoordinatesSlot = 6;  // "Display Coordinates", OFF at start
constexpr int kCoordinatesLine = 4 + kCoordinatesSlot;

class MenuToggle : public MenuConsole {
 protected:
  void SetUp() override {
    MenuConsole::SetUp();
    for (int i = 0; i < kCoordinatesSlot; ++i) Press(PSP_CTRL_DOWN);
    ASSERT_EQ(HighlightedRow(), kCoordinatesSlot);
  }
  // Columns 3 to 8 of the row's line.
  std::string Status() { return ScreenLine(kCoordinatesLine).substr(3, 6); }
};

TEST_F(MenuToggle, CrossTogglesOncePerPressAndTheStatusFollowsNextFrame) {
  ASSERT_EQ(Status(), "  OFF ");
  Hold(PSP_CTRL_CROSS);
  EXPECT_EQ(Status(), "  OFF ");  // drawn before the toggle
  EXPECT_EQ(CheatSlots[kCoordinatesSlot], 1);
  Hold(PSP_CTRL_CROSS, 40);  // held past every repeat: no second toggle
  EXPECT_EQ(Status(), "   ON ");
  EXPECT_EQ(CheatSlots[kCoordinatesSlot], 1);
  Hold(0);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Status(), "  OFF ");
  EXPECT_EQ(CheatSlots[kCoordinatesSlot], 0);
}

TEST_F(MenuToggle, CrossWithAnotherButtonHeldDoesNothing) {
  for (uint32_t other : {PSP_CTRL_TRIANGLE, PSP_CTRL_RTRIGGER, PSP_CTRL_SELECT}) {
    Hold(other);
    Hold(other | PSP_CTRL_CROSS);
    Hold(0);
    EXPECT_EQ(CheatSlots[kCoordinatesSlot], 0) << std::hex << other;
  }
  // Releasing the other button leaves CROSS alone held: a change, but its
  // state is CROSS only after a release, so it toggles.
  Hold(PSP_CTRL_SQUARE | PSP_CTRL_CROSS);
  Hold(PSP_CTRL_CROSS);
  Hold(0);
  EXPECT_EQ(CheatSlots[kCoordinatesSlot], 1);
}

TEST_F(MenuToggle, TheSelectedRowWithAStatusShowsTheToggleHint) {
  EXPECT_EQ(TextAtY(249), " X = Enable/Disable Cheat");
  // Slot 3 has no handler of its own: a blank row without status or hint,
  // which CROSS does not switch.
  for (int i = 0; i < 3; ++i) Press(PSP_CTRL_UP);
  ASSERT_EQ(HighlightedRow(), 3);
  EXPECT_EQ(ScreenLine(4 + 3), "");
  EXPECT_EQ(TextAtY(249), "");
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(CheatSlots[3], 0);
}

}  // namespace
