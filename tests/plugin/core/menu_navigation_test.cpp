// Moving through the three pages with UP, DOWN, CROSS and CIRCLE, read off
// the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/kernel.h"
#include "core/menu.h"
#include "menu_console.h"
#include "screen_reader.h"

namespace {

class MenuNavigation : public MenuConsole {
 protected:
  void PressTimes(uint32_t buttons, int times) {
    for (int i = 0; i < times; ++i) Press(buttons);
  }
  // From page 0: DOWN past its last row to page 200, CROSS on "Go to Cheat
  // Maker" to page 100.
  void GoToToolsPage() {
    PressTimes(PSP_CTRL_DOWN, 20);
    Press(PSP_CTRL_CROSS);
  }
};

TEST_F(MenuNavigation, DownOnTheLastBuiltinRowGoesToPage200AndUpComesBack) {
  PressTimes(PSP_CTRL_DOWN, 19);
  EXPECT_EQ(HighlightedRow(), 19);
  EXPECT_NE(ScreenLine(23).find("Hover Cars"), std::string::npos);

  Press(PSP_CTRL_DOWN);
  EXPECT_EQ(ScreenLine(4).substr(9), "Go to Cheat Maker");
  EXPECT_EQ(HighlightedRow(), 0);
  EXPECT_EQ(Menu.selected, 200);

  Press(PSP_CTRL_UP);
  EXPECT_EQ(HighlightedRow(), 19);
  EXPECT_EQ(Menu.selected, 19);
  EXPECT_EQ(ScreenLine(4).substr(9), "Infinite Health and Armor");
  EXPECT_NE(ScreenLine(23).find("Hover Cars"), std::string::npos);
}

TEST_F(MenuNavigation, Page100ShowsSlot120AloneAndUpBringsBackTheWindow) {
  GoToToolsPage();
  EXPECT_EQ(ScreenLine(4).substr(9), "Go to User Cheats");
  EXPECT_EQ(HighlightedRow(), 0);

  PressTimes(PSP_CTRL_DOWN, 20);
  EXPECT_EQ(Menu.selected, 120);
  EXPECT_EQ(HighlightedRow(), 0);  // slot 120 alone, as a blank row
  EXPECT_EQ(ScreenLine(4), "");
  for (int line = 5; line < 24; ++line) EXPECT_EQ(ScreenLine(line), "") << line;
  EXPECT_EQ(CellAt(ColumnX(9), LineY(5)).background, kPicture);  // no row below it

  Press(PSP_CTRL_UP);
  EXPECT_EQ(Menu.selected, 119);
  EXPECT_EQ(HighlightedRow(), 19);
  EXPECT_EQ(ScreenLine(4).substr(9), "Go to User Cheats");

  // DOWN on page 100's last row stays there.
  PressTimes(PSP_CTRL_DOWN, 2);
  EXPECT_EQ(Menu.selected, 120);
}

TEST_F(MenuNavigation, GoToUserCheatsLeadsBackToPage200) {
  GoToToolsPage();
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(ScreenLine(4).substr(9), "Go to Cheat Maker");
  EXPECT_EQ(Menu.selected, 200);
}

TEST_F(MenuNavigation, CircleOnTheToolsPageReturnsToPage200EvenWithTheMenuClosed) {
  GoToToolsPage();
  PressTimes(PSP_CTRL_DOWN, 5);
  ASSERT_EQ(Menu.selected, 105);
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  ASSERT_EQ(ScreenLine(0), "");  // closed

  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(ScreenLine(0), "");  // still closed
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_DOWN);
  EXPECT_EQ(ScreenLine(0), "Frobnicator v2.3");
  EXPECT_EQ(ScreenLine(4).substr(9), "Go to Cheat Maker");
  EXPECT_EQ(HighlightedRow(), 0);
}

TEST_F(MenuNavigation, CircleOnPage0DoesNothing) {
  PressTimes(PSP_CTRL_DOWN, 3);
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(Menu.selected, 3);
  EXPECT_EQ(HighlightedRow(), 3);
}

// The medium repeat: one row at once, the next 14 frames later, then one
// every 4 frames. Each frame draws its rows before it navigates, so the bar
// shows a move on the frame after it.
TEST_F(MenuNavigation, HoldingDownMovesOnceThenAfter14FramesThenEvery4) {
  std::vector<int> movedOn;
  int row = HighlightedRow();
  for (int frame = 0; frame < 28; ++frame) {
    Hold(PSP_CTRL_DOWN);
    if (HighlightedRow() != row) movedOn.push_back(frame - 1);
    row = HighlightedRow();
  }
  EXPECT_EQ(movedOn, (std::vector<int>{0, 14, 18, 22, 26}));
  EXPECT_EQ(row, 5);
}

TEST_F(MenuNavigation, L1WithDownClosesTheMenuWithoutMovingTheSelection) {
  PressTimes(PSP_CTRL_DOWN, 2);
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_DOWN, 30);  // repeats do not move or toggle again
  Hold(0);
  EXPECT_EQ(ScreenLine(0), "");
  EXPECT_EQ(ScreenLine(4), "");
  EXPECT_EQ(Menu.selected, 2);
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  EXPECT_EQ(HighlightedRow(), 2);
}

// A cheat file of 25 cheats: page 200 ends at slot 227.
class UserCheatsPage : public MenuNavigation {
 protected:
  void PrepareStick() override {
    std::filesystem::create_directories(stick + "/cheats/jxq");
    std::ofstream file(stick + "/cheats/jxq/cheats.txt", std::ios::binary);
    for (int i = 0; i < 25; ++i) file << "#cheat Cheat " << i << "\r\nn = " << i << ";\r\n";
  }
};

TEST_F(UserCheatsPage, DownPastSlot219ShowsTheLastSevenRows) {
  PressTimes(PSP_CTRL_DOWN, 20);
  ASSERT_EQ(Menu.selected, 200);
  EXPECT_EQ(Menu.pageEnd, 227);
  PressTimes(PSP_CTRL_DOWN, 19);
  EXPECT_EQ(HighlightedRow(), 19);

  Press(PSP_CTRL_DOWN);
  EXPECT_EQ(Menu.selected, 220);
  EXPECT_EQ(Menu.windowFirst, 220);
  EXPECT_EQ(Menu.windowEnd, 227);
  EXPECT_EQ(HighlightedRow(), 0);
  EXPECT_EQ(ScreenLine(4).find("Go to Cheat Maker"), std::string::npos);

  PressTimes(PSP_CTRL_DOWN, 8);  // stops on the last row
  EXPECT_EQ(Menu.selected, 226);
  EXPECT_EQ(HighlightedRow(), 6);

  PressTimes(PSP_CTRL_UP, 7);
  EXPECT_EQ(Menu.selected, 219);
  EXPECT_EQ(HighlightedRow(), 19);
  EXPECT_EQ(ScreenLine(4).substr(9), "Go to Cheat Maker");
}

}  // namespace
