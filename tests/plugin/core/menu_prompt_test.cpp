// The unload prompt: brought up by L1+R1+UP held exactly, it hides the rows
// and stops navigation; CIRCLE closes it and CROSS ends the plug-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "menu_console.h"
#include "screen_reader.h"

namespace {

constexpr uint32_t kL1R1 = PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER;
// "Unload?" centred starts at x = 208, the 37-character key line at x = 88.
const std::string kUnloadLine = std::string(25, ' ') + "Unload?";
const std::string kKeysLine = std::string(10, ' ') + "X = Exit Frobnicator  CIRCLE = Cancel";

class UnloadPrompt : public MenuConsole {
 protected:
  // Completes L1+R1+UP and lets go of it.
  void AskToUnload() {
    Hold(kL1R1);
    Hold(kL1R1 | PSP_CTRL_UP);
    Hold(0);
  }
  bool RowsShown() {
    for (int line = 4; line < 24; ++line)
      if (line != 14 && line != 15 && !ScreenLine(line).empty()) return true;
    return false;
  }
};

// The change that completes L1+R1+UP contains L1 with UP, so the open menu
// closes behind the prompt.
TEST_F(UnloadPrompt, ComesUpOverAClosingMenuAndHidesTheRows) {
  AskToUnload();
  EXPECT_EQ(ScreenLine(14), kUnloadLine);
  EXPECT_EQ(ScreenLine(15), kKeysLine);
  EXPECT_EQ(CellAt(ColumnX(25), LineY(14)).ink, 0xFFFFFFu);
  EXPECT_FALSE(RowsShown());
  EXPECT_EQ(ScreenLine(0), "");  // the menu closed

  // L1+UP still opens the menu: title, no help lines, still no rows.
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  EXPECT_EQ(ScreenLine(0), "Frobnicator v2.3");
  EXPECT_EQ(TextAtY(231), "");
  EXPECT_FALSE(RowsShown());
  EXPECT_EQ(ScreenLine(14), kUnloadLine);

  // UP and DOWN do not move the selection while the prompt is up.
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_DOWN);
  EXPECT_EQ(Menu.selected, 0);

  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(ScreenLine(14).find("Unload?"), std::string::npos);
  EXPECT_TRUE(RowsShown());
  EXPECT_EQ(HighlightedRow(), 0);
  EXPECT_EQ(TextAtY(231), " L1+UP = Open/Close Menu   L1+R1+UP = Unload Frobnicator");
}

TEST_F(UnloadPrompt, WithTheMenuClosedTheCombinationOpensItAndThePromptIsDrawn) {
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  ASSERT_EQ(ScreenLine(0), "");
  AskToUnload();
  EXPECT_EQ(ScreenLine(14), kUnloadLine);
  EXPECT_EQ(ScreenLine(0), "Frobnicator v2.3");
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(ScreenLine(14).find("Unload?"), std::string::npos);
  EXPECT_EQ(ScreenLine(0), "Frobnicator v2.3");
}

TEST_F(UnloadPrompt, AnExtraHeldButtonKeepsItAway) {
  Hold(kL1R1 | PSP_CTRL_CROSS);
  Hold(kL1R1 | PSP_CTRL_CROSS | PSP_CTRL_UP);
  Hold(0);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  EXPECT_EQ(ScreenLine(14).find("Unload?"), std::string::npos);
}

TEST_F(UnloadPrompt, CrossEndsThePlugin) {
  ASSERT_EQ(sim::PluginThreadCount(), 1);
  AskToUnload();
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  Hold(0, 3);
  EXPECT_EQ(ScreenLine(14), "");
  EXPECT_EQ(ScreenLine(0), "");
}

TEST_F(UnloadPrompt, ReplacesARowsOwnPrompt) {
  Menu.promptState = kRowPrompt;  // as the screenshot row does while it asks
  Hold(0);
  EXPECT_FALSE(RowsShown());
  AskToUnload();
  EXPECT_EQ(Menu.promptState, kUnloadPrompt);
  EXPECT_EQ(ScreenLine(14), kUnloadLine);
}

}  // namespace
