// How the menu looks: a PNG snapshot of each page, with the colours of
// enabled, selected and tools rows, the status column at columns 3-8, labels
// from column 9, and the title and help lines in the title colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/kernel.h"
#include "core/menu.h"
#include "menu_console.h"
#include "screen_reader.h"

namespace {

const char kHelp1[] = " L1+UP = Open/Close Menu   L1+R1+UP = Unload Frobnicator";
const char kHelp2[] = " UP/DOWN = Select Cheat   LEFT/RIGHT = Change Setting";

class MenuLook : public MenuConsole {
 protected:
  // The ink of every glyph of a line's label, or 0 when they differ.
  uint32_t LabelInk(int line) {
    uint32_t ink = 0;
    std::string text = ScreenLine(line);
    for (int column = 9; column < static_cast<int>(text.size()); ++column) {
      sim::ScreenCell cell = CellAt(ColumnX(column), LineY(line));
      if (cell.code == ' ') continue;
      if (ink != 0 && cell.ink != ink) return 0;
      ink = cell.ink;
    }
    return ink;
  }
  uint32_t BackgroundAt(int column, int line) { return CellAt(ColumnX(column), LineY(line)).background; }
  void ExpectTitleAndHelp(bool toggleHint) {
    EXPECT_EQ(ScreenLine(0), "Frobnicator v2.3");
    EXPECT_EQ(CellAt(ColumnX(0), LineY(0)).ink, kTitleInk);
    EXPECT_EQ(TextAtY(231), kHelp1);
    EXPECT_EQ(TextAtY(240), kHelp2);
    EXPECT_EQ(CellAt(ColumnX(1), 231).ink, kTitleInk);
    EXPECT_EQ(TextAtY(249), toggleHint ? " X = Enable/Disable Cheat" : "");
  }
};

TEST_F(MenuLook, BuiltinCheatsPage) {
  SavePng("page0");
  ExpectTitleAndHelp(true);
  // Slot 0: enabled and selected. Status in columns 3-8, label from 9.
  EXPECT_EQ(ScreenLine(4).substr(0, 9), "      ON ");
  EXPECT_EQ(ScreenLine(4).substr(9), "Infinite Health and Armor");
  EXPECT_EQ(LabelInk(4), kEnabledRowInk);
  EXPECT_EQ(CellAt(ColumnX(6), LineY(4)).ink, kEnabledRowInk);
  // The highlight bar runs from the label to x = 400 (column 49) and the
  // status column is on it too.
  EXPECT_EQ(BackgroundAt(9, 4), kSelectedRowBackground);
  EXPECT_EQ(BackgroundAt(48, 4), kSelectedRowBackground);
  EXPECT_EQ(BackgroundAt(49, 4), kPicture);
  EXPECT_EQ(BackgroundAt(3, 4), kSelectedRowBackground);
  EXPECT_EQ(BackgroundAt(2, 4), kPicture);
  // Slot 2: neither enabled nor selected, with a status.
  EXPECT_EQ(ScreenLine(6).substr(0, 9), "     OFF ");
  EXPECT_EQ(LabelInk(6), kRowInk);
  EXPECT_EQ(BackgroundAt(9, 6), kPicture);
  // Slot 3 has no handler of its own: a blank row.
  EXPECT_EQ(ScreenLine(7), "");
  // Slot 4: no status, blank status column.
  EXPECT_EQ(ScreenLine(8).substr(0, 9), std::string(9, ' '));
}

TEST_F(MenuLook, SelectedRowThatIsNotEnabled) {
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_DOWN);
  SavePng("page0_time_selected");
  EXPECT_EQ(LabelInk(6), kRowInk);
  EXPECT_EQ(BackgroundAt(9, 6), kSelectedRowBackground);
  EXPECT_EQ(BackgroundAt(9, 4), kPicture);
  EXPECT_EQ(LabelInk(4), kEnabledRowInk);
}

TEST_F(MenuLook, UserCheatsPage) {
  for (int i = 0; i < 20; ++i) Press(PSP_CTRL_DOWN);
  SavePng("page200");
  ExpectTitleAndHelp(false);
  EXPECT_EQ(ScreenLine(4), std::string(9, ' ') + "Go to Cheat Maker");
  EXPECT_EQ(LabelInk(4), kRowInk);
  EXPECT_EQ(BackgroundAt(9, 4), kSelectedRowBackground);
}

TEST_F(MenuLook, ToolsPage) {
  for (int i = 0; i < 20; ++i) Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_CROSS);
  Press(PSP_CTRL_DOWN);  // off the first row, so its own colour shows unhighlighted
  SavePng("page100");
  ExpectTitleAndHelp(true);  // the selected Construction Mode row switches on and off
  EXPECT_EQ(ScreenLine(4), std::string(9, ' ') + "Go to User Cheats");
  EXPECT_EQ(ScreenLine(5), "     OFF Construction Mode");
  EXPECT_EQ(LabelInk(4), kToolsRowInk);
  EXPECT_EQ(BackgroundAt(9, 4), kPicture);
  EXPECT_EQ(BackgroundAt(9, 5), kSelectedRowBackground);
}

TEST_F(MenuLook, MessageLineIsRedOnLine1WhetherOrNotTheMenuIsOpen) {
  std::strcpy(MessageLine, "Out of memory for user cheats");
  Hold(0);
  EXPECT_EQ(ScreenLine(1), "Out of memory for user cheats");
  EXPECT_EQ(CellAt(ColumnX(0), LineY(1)).ink, 0x0000FFu);
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  EXPECT_EQ(ScreenLine(0), "");
  EXPECT_EQ(ScreenLine(1), "Out of memory for user cheats");
  MessageLine[0] = '\0';
  Hold(0);
  EXPECT_EQ(ScreenLine(1), "");
}

}  // namespace
