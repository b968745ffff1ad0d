#include "script/user_cheat_rows.h"

#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/construction_mode.h"
#include "script/cheat_file.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script/user_cheat_parts.h"
#include "script/user_cheat_turns.h"
#include "script/user_cheats.h"

namespace {

constexpr int kNameMax = 49;    // characters of a cheat's name on its row
constexpr int kLabelColumn = 9;  // where the "<empty>" note starts
// The failing cheat's error text, in red under the rows.
constexpr int32_t kErrorTextX = 8;
constexpr int32_t kErrorTextY = 218;
constexpr uint32_t kErrorTextColour = 0x3010FF;

void ClearUserCheatSlots() {
  for (int slot = kFirstUserCheatSlot; slot <= kLastUserCheatSlot; ++slot) CheatSlots[slot] = 0;
  ClearUserCheatTurns();
}

// The page has no cheat rows: the note stands under the File row.
void PrintEmptyNote() {
  if (!Menu.menuOpen || Menu.windowEnd != kFirstUserCheatSlot || Menu.promptState != kNoPrompt) return;
  if (UserCheatTable.count != 0) return;
  MoveCursorCells(kLabelColumn, 0);
  Overlay.foreground = MenuColour(kEmptyNoteColour);
  Print("<empty>");
}

// The name up to its line end, at most 49 characters.
void PrintCheatName(const char* name) {
  char shown[kNameMax + 1];
  int length = 0;
  while (length < kNameMax && name[length] != 0 && name[length] != '\n' && name[length] != '\r') {
    shown[length] = name[length];
    ++length;
  }
  shown[length] = 0;
  Print(shown);
}

void ShowErrorText() {
  SaveCursor();
  Overlay.cursorX = kErrorTextX;
  Overlay.cursorY = kErrorTextY;
  Overlay.foreground = kErrorTextColour;
  Overlay.background = kBlack;
  Overlay.fill = false;
  Print(ScriptErrorText);
  RestoreCursor();
}

// Construction mode runs only the cheat it is building.
bool SuppressedByConstruction(int n) { return ConstructionActive && n != UserCheatTable.constructionCheat; }

}  // namespace

void FileRow(RowContext& row, RowResult& result) {
  int32_t& index = SlotSettings[kFileRowSlot];
  if (Loop.firstFrame) index = 0;
  if (!row.visible) return;
  Print("File: ");
  Print(CheatFileLabel);
  if (!row.selected) return;
  strcpy(RowHint, " X = Reload  ");
  bool changed = false;
  if (Pad.slowRepeat & (PSP_CTRL_RIGHT | PSP_CTRL_LEFT)) {
    const int32_t previous = index;
    if (Pad.slowRepeat & PSP_CTRL_RIGHT) {
      ++index;
    } else if (index > 0) {
      --index;
    }
    if (SelectCheatFile(index)) {
      ClearUserCheatSlots();
      changed = true;
    } else {
      index = previous;
      SelectCheatFile(index);
    }
  }
  if (Pad.pressed == PSP_CTRL_CROSS || changed) {
    MessageLine[0] = 0;
    LoadUserCheats(true);
    SetPage(kUserCheatsPage, false);
    Menu.selected = kFileRowSlot;
    result.stopWalk = true;
  }
}

namespace {

// The switch-off part of cheat n, now when the frame pass has room for its
// run, else in the cheat's first turn that has.
void SwitchOffPartTurn(const UserCheat& cheat, int n, RowResult& result) {
  UserCheatTurns.switchOffPartOwed[n] = HasSwitchOffPart(cheat);
  if (!UserCheatTurns.switchOffPartOwed[n] || !TakeSwitchOffPartTurn()) return;
  UserCheatTurns.switchOffPartOwed[n] = false;
  if (!RunCheatSwitchOffPart(cheat)) result.error = true;
  CountRun();
}

// The body's run of this frame pass, when it is the cheat's turn; a cheat
// that waits shows what its last run gave.
void BodyTurn(RowContext& row, RowResult& result, const UserCheat& cheat, int n) {
  if (!TakeBodyTurn(n)) {
    result.error |= UserCheatTurns.lastRunFailed[n];
    return;
  }
  const bool failed = !RunCheatBody(cheat);
  CountRun();
  UserCheatTurns.lastRunFailed[n] = failed;
  result.error |= failed;
  if (row.selected && failed) ShowErrorText();
  if (ScriptRun.switchOffRequest) CheatSlots[row.slot] = 0;
  if (ScriptRun.closeMenuRequest) {
    Menu.menuOpen = false;
    row.visible = false;
    row.selected = false;
  }
}

// The turn of a slot that holds cheat n. Kept out of line, so that the turn
// of an empty slot needs no stack frame.
__attribute__((noinline)) void CheatRowTurn(RowContext& row, RowResult& result, int n) {
  if (CheatText == nullptr) return;
  const UserCheat& cheat = UserCheatTable.cheats[n];
  if (row.visible) PrintCheatName(CheatText + cheat.nameStart);

  result.hasStatus = true;
  result.error = false;
  result.statusOn = false;
  if (SuppressedByConstruction(n)) return;
  if (UserCheatTurns.switchOffPartOwed[n]) SwitchOffPartTurn(cheat, n, result);
  if (!row.enabled) return;
  result.statusOn = true;
  BodyTurn(row, result, cheat, n);
  // CROSS switches the cheat off after this turn: its switch-off part runs
  // now, once.
  if (row.selected && Pad.pressed == PSP_CTRL_CROSS) SwitchOffPartTurn(cheat, n, result);
}

}  // namespace

void UserCheatRow(RowContext& row, RowResult& result) {
  const int n = row.slot - kFirstUserCheatSlot;
  // Most slots hold no cheat (those behind the file's cheats, and the blank
  // rows below 202 that have no handler of their own): they leave first.
  if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(UserCheatTable.count)) {
    if (n == 0) PrintEmptyNote();
    return;
  }
  CheatRowTurn(row, result, n);
}
