#include "core/kernel.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"

namespace {

// The unload key combination, held exactly: L1+R1+UP.
constexpr int32_t kUnloadKeys = PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER | PSP_CTRL_UP;
// The tools page's slots for the CIRCLE return (its rows end at 120).
constexpr int kToolsPageLast = 124;
// The help lines start at this pixel row, under the rows and the error text.
constexpr int32_t kHelpX = 8;
constexpr int32_t kHelpY = 231;
constexpr int kPromptLine = 14;

int Larger(int a, int b) { return a > b ? a : b; }
int Smaller(int a, int b) { return a < b ? a : b; }

// UP and DOWN on the medium repeat, without L1 (L1 with them opens and
// closes the menu). UP on page 200's first row goes to page 0's last row,
// DOWN on page 0's last row to page 200.
void Navigate() {
  int32_t repeat = Pad.mediumRepeat;
  if (repeat & PSP_CTRL_LTRIGGER) return;
  if (repeat & PSP_CTRL_UP) {
    if (Menu.selected > Menu.pageStart) {
      Menu.selected -= 1;
      if (Menu.selected < Menu.windowFirst) {
        Menu.windowFirst = Larger(Menu.windowFirst - kPageRows, Menu.pageStart);
        Menu.windowEnd = Smaller(Menu.windowFirst + kPageRows, Menu.pageEnd);
      }
    } else if (Menu.selected == kUserCheatsPage) {
      SetPage(kBuiltinCheatsPage, true);
    }
  }
  if (repeat & PSP_CTRL_DOWN) {
    if (Menu.selected < Menu.pageEnd - 1) {
      Menu.selected += 1;
      if (Menu.selected >= Menu.windowEnd) {
        Menu.windowFirst += kPageRows;
        Menu.windowEnd = Smaller(Menu.windowFirst + kPageRows, Menu.pageEnd);
      }
    } else if (Menu.selected < kToolsPage) {
      SetPage(kUserCheatsPage, false);
    }
  }
}

void DrawTitleAndHelp() {
  SetCursorCell(0, 0);
  Overlay.foreground = MenuColour(kTitleColour);
  Overlay.fill = false;
  Print("Frobnicator v2.3");
  Overlay.cursorX = kHelpX;
  Overlay.cursorY = kHelpY;
  if (Menu.promptState == kNoPrompt) {
    Print(" L1+UP = Open/Close Menu   L1+R1+UP = Unload Frobnicator\n"
          " UP/DOWN = Select Cheat   LEFT/RIGHT = Change Setting\n");
    if (Menu.showToggleHint) Print(" X = Enable/Disable Cheat  ");
  } else {
    Print("\n\n");
  }
  Print(RowHint);
}

void DrawUnloadPrompt() {
  Overlay.foreground = kWhite;
  Overlay.background = kBlack;
  Overlay.fill = false;
  SetCursorCell(0, kPromptLine);
  PrintCentred("Unload?\n");
  PrintCentred("X = Exit Frobnicator  CIRCLE = Cancel\n");
}

}  // namespace

bool EndMenuFrame() {
  if (Menu.menuDrawn && Menu.promptState == kNoPrompt) Navigate();
  if (Menu.menuDrawn) {
    // The game switched buffers since the walk: leave this frame's keys alone.
    if (!QueryFrameBuffer()) return false;
    DrawTitleAndHelp();
  }
  if (Menu.promptState == kUnloadPrompt) {
    DrawUnloadPrompt();
    if (Pad.pressed == PSP_CTRL_CIRCLE) Menu.promptState = kNoPrompt;
    if (Pad.pressed == PSP_CTRL_CROSS) return true;
  } else if (Pad.held == kUnloadKeys) {
    Menu.promptState = kUnloadPrompt;
  }
  if ((Pad.pressed & PSP_CTRL_LTRIGGER) && (Pad.pressed & (PSP_CTRL_UP | PSP_CTRL_DOWN))) {
    Menu.menuOpen = !Menu.menuOpen;
  }
  PublishedMenuOpen = Menu.menuOpen;
  if (Menu.selected >= kToolsPage && Menu.selected <= kToolsPageLast && Pad.pressed == PSP_CTRL_CIRCLE) {
    SetPage(kUserCheatsPage, false);
  }
  return false;
}
