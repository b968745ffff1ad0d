#include "core/kernel.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"

namespace {

// Row text colours: built-in cheats and user cheats, and the tools page.
constexpr uint32_t kRowColour = 0xC8FF00;
constexpr uint32_t kToolsRowColour = 0x9DFF00;
// The highlight bar of the selected row reaches this pixel column.
constexpr int32_t kHighlightEnd = 400;
// Labels start at column 9, the status column at column 3.
constexpr int kLabelColumn = 9;
constexpr int kStatusColumn = 3;

bool GameBufferShown() { return Overlay.displayAddress == kGameDisplayBuffer; }

bool RowVisible(int slot) {
  return Menu.menuOpen && GameBufferShown() && slot >= Menu.windowFirst && slot < Menu.windowEnd &&
         Menu.promptState == kNoPrompt;
}

// A visible row before its handler's turn: the label column and the row's
// colours, with the highlight when it is selected.
void StartRow(const RowContext& row) {
  MoveCursorCells(kLabelColumn, 0);
  Overlay.foreground = row.slot >= kToolsPage && row.slot < kUserCheatsPage ? kToolsRowColour : kRowColour;
  if (row.enabled) Overlay.foreground = MenuColour(kEnabledRowColour);
  if (row.selected) {
    Overlay.background = MenuColour(kSelectedRowColour);
    Overlay.fill = true;
  }
}

const char* StatusText(const RowResult& result) {
  if (result.error) return "ERROR ";
  if (!result.hasStatus) return "      ";
  return result.statusOn ? "   ON " : "  OFF ";
}

// Spaces up to the highlight's end, printed as one text rather than one at a
// time: the same cells, cleared to the highlight colour, and no wrap, since
// the bar ends left of the text edge.
constexpr char kHighlightSpaces[] = "                                                               ";
constexpr int32_t kHighlightSpaceCount = sizeof kHighlightSpaces - 1;

void ExtendHighlight() {
  const int32_t advance = Overlay.cellWidth << Overlay.scale;
  if (advance <= 0 || Overlay.cursorX >= kHighlightEnd) return;
  int32_t cells = (kHighlightEnd - Overlay.cursorX + advance - 1) / advance;
  while (cells > 0) {
    const int32_t printed = cells < kHighlightSpaceCount ? cells : kHighlightSpaceCount;
    Print(kHighlightSpaces + kHighlightSpaceCount - printed);
    cells -= printed;
  }
}

// After the handler's turn: the highlight bar, the status column, the end of
// the line, and the CROSS toggle. The toggle takes effect from the next
// frame's turn, so the status shows the value from before it.
void FinishRow(const RowContext& row, const RowResult& result) {
  if (row.selected) ExtendHighlight();
  Print("\r");
  MoveCursorCells(kStatusColumn, 0);
  Print(StatusText(result));
  Overlay.foreground = kWhite;
  Overlay.background = kBlack;
  Overlay.fill = false;
  Print("\n");
  if (row.selected && result.hasStatus) {
    Menu.showToggleHint = true;
    if (Pad.pressed == PSP_CTRL_CROSS) CheatSlots[row.slot] = CheatSlots[row.slot] == 0 ? 1 : 0;
  }
}

// The first slot from slot on that has a turn to take while the menu is
// closed: a row's own handler, or a slot holding a user cheat. The others
// would draw nothing and change nothing. The cheat count is read at each
// step, since a row earlier in the walk may have added a cheat.
int NextClosedMenuTurn(int slot) {
  const int ownRow = SlotHandlers.nextOwnRow[slot];
  const int cheatsEnd = kFirstUserCheatSlot + Menu.userCheatRows;
  if (slot >= cheatsEnd) return ownRow;
  const int cheat = slot > kFirstUserCheatSlot ? slot : kFirstUserCheatSlot;
  return cheat < ownRow ? cheat : ownRow;
}

}  // namespace

// Line 1 whether or not the menu is open: loader errors must be seen.
void PrintMessageLine() {
  SetCursorCell(0, 1);
  if (MessageLine[0] == '\0') return;
  Overlay.foreground = kRed;
  Print(MessageLine);
}

void BeginMenuFrame() {
  Menu.menuDrawn = Menu.menuOpen && GameBufferShown();
  SetCursorCell(0, 4);
  RowHint[0] = '\0';
  Menu.showToggleHint = false;
}

// Most slots have nothing to do in most frames (the empty user cheat slots
// and the rows of other pages), so a slot's turn is kept to its context,
// one indexed call and two tests; whatever a visible row needs is behind
// the visibility test. With the menu closed, the slots with nothing to do
// are passed over, and every other slot still takes its turn in slot order.
void WalkMenuSlots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!Menu.menuOpen) {
      slot = NextClosedMenuTurn(slot);
      if (slot >= kSlotCount) break;
    }
    RowContext row;
    row.slot = slot;
    row.enabled = CheatSlots[slot] != 0;
    row.visible = RowVisible(slot);
    row.selected = row.visible && slot == Menu.selected;
    if (row.visible) StartRow(row);
    RowResult result = {false, false, row.enabled, false};
    SlotHandlers.handlers[slot](row, result);
    if (row.visible && Menu.promptState == kNoPrompt) FinishRow(row, result);
    if (result.stopWalk) break;
  }
}
