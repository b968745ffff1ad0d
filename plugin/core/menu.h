// The menu: 502 slots walked once per processed frame. Every feature of the
// plug-in is a slot whose handler applies its effect while enabled, draws its
// row while visible and reacts to the pad while selected. The framework
// around the handlers decides visibility and selection, draws the status
// column, toggles rows with CROSS, moves the selection, switches pages and
// draws the title, help lines and unload prompt.
//
// Writing a row: define a RowHandler in your subsystem, declare it in your
// header, and bind it to its slot in plugin/module/slot_bindings.cpp (one
// line).
#pragma once

#include <cstdint>

// ---- Slots and pages ---------------------------------------------------
constexpr int kSlotCount = 502;          // slots 0..501
constexpr int kSettingCount = 205;       // SlotSettings covers slots 0..204
constexpr int kPageRows = 20;            // at most 20 rows are visible
constexpr int kBuiltinCheatsPage = 0;    // slots 0..19
constexpr int kToolsPage = 100;          // slots 100..120
constexpr int kToolsPageEnd = 121;       // one past the tools page's last row
constexpr int kUserCheatsPage = 200;     // slots 200..201 + user cheat count
constexpr int kFirstUserCheatSlot = 202; // user cheat n is slot 202 + n

// Enable bytes, one per slot; non-zero is enabled. The framework toggles a
// byte between 1 and 0; a handler may write its own slot's byte.
extern int8_t CheatSlots[kSlotCount];

// One 32-bit setting per slot 0..204. Each row decides whether its entry is
// a signed integer or a float; floats are kept as their bit pattern.
extern int32_t SlotSettings[kSettingCount];
float SettingFloat(int slot);
void SetSettingFloat(int slot, float value);

// Entries 81..92 hold the menu colours as red, green, blue byte values.
constexpr int kSelectedRowColour = 81;  // background of the selected row
constexpr int kEmptyNoteColour = 84;    // the "<empty>" note of page 200
constexpr int kEnabledRowColour = 87;   // text of enabled rows
constexpr int kTitleColour = 90;        // title and help lines
// The colour word red | green << 8 | blue << 16 of the three entries from
// firstEntry on.
uint32_t MenuColour(int firstEntry);
// Start-up: the four default colours into entries 81..92.
void SetMenuColours();

// ---- Menu state ----------------------------------------------------------
enum PromptState : int32_t {
  kNoPrompt = 0,
  kUnloadPrompt = 1,
  kRowPrompt = 2,  // a row's own confirmation prompt; the row clears it
};

struct MenuState {
  bool menuOpen;            // the menu is shown
  PromptState promptState;  // which prompt, if any, is up
  int32_t pageStart;        // first slot of the page: 0, 100 or 200
  int32_t pageEnd;          // one past the page's last slot
  int32_t windowFirst;      // visible slots are windowFirst..windowEnd-1
  int32_t windowEnd;
  int32_t selected;         // the selected slot
  bool menuDrawn;           // this frame: menu open and the game's buffer shown
  bool showToggleHint;      // this frame: the selected row has an ON/OFF status
  int32_t userCheatRows;    // the user cheats in the current file: page 200's rows after the File row
};
extern MenuState Menu;

// menuOpen as of the last end-of-frame step, for the vehicle cheats, which
// steer differently while the menu has the pad.
extern bool PublishedMenuOpen;

// The selected row's key hint, printed under the help lines; emptied at the
// start of every frame.
constexpr int kRowHintSize = 160;
extern char RowHint[kRowHintSize];

// The red status line on text line 1, printed every processed frame while
// it is not empty. Loaders, the cheat maker and construction mode write it.
constexpr int kMessageLineSize = 100;
extern char MessageLine[kMessageLineSize];

// ---- The row handler contract -----------------------------------------------
// What a handler is given on its turn.
struct RowContext {
  int32_t slot;   // 0..501
  bool enabled;   // CheatSlots[slot], read just before the turn
  // Menu open, the game's buffer on display, windowFirst <= slot < windowEnd
  // and no prompt up. A handler that closed the menu during its turn clears
  // this to end its turn as not visible: the framework then draws no status
  // for the row and does not toggle it.
  bool visible;
  bool selected;  // visible and slot == Menu.selected
};

// What a handler reports. The framework sets the defaults before the turn:
// no status, no error, statusOn = enabled, walk goes on.
struct RowResult {
  bool hasStatus;  // the row shows ON or OFF, and CROSS toggles it
  bool error;      // the row shows "ERROR "
  bool statusOn;   // ON or OFF
  bool stopWalk;   // end the slot walk after this row, for this frame
};

// A handler runs once per processed frame whether or not its row is visible.
// When visible it prints its label and value with Print/PrintFormatted: the
// cursor (column 9 of its line), colours and fill are already set, and it
// ends neither the line nor the colours, leaving the cursor on its line.
// When selected it may act on PadState, open dialogs, write RowHint and set
// Menu.promptState to kRowPrompt. It may close the menu (Menu.menuOpen =
// false); rows after it are then not visible.
typedef void (*RowHandler)(RowContext& row, RowResult& result);

// Every slot's handler, by slot number: the bound row for slots 0..202, the
// user cheat row handler for the rest and for slots without a row of their
// own. Filled in at compile time by the composition root
// (module/slot_bindings.cpp); the walk indexes it directly.
//
// The user cheat row handler has nothing to do on a slot that holds no user
// cheat while the menu is closed, so a closed menu's walk passes over those
// slots: nextOwnRow[slot] is the first slot from slot on whose handler is a
// row's own, or kSlotCount, and the slots before it take a turn only while
// they hold a user cheat (202 up to 202 + the user cheat count).
struct SlotHandlerTable {
  RowHandler handlers[kSlotCount];
  int16_t nextOwnRow[kSlotCount];
};
extern const SlotHandlerTable SlotHandlers;
inline RowHandler RowHandlerFor(int slot) { return SlotHandlers.handlers[slot]; }

// Page 200 ends at 202 + the number of user cheats in the current file; the
// user cheats tell the menu that number whenever it changes.
void SetUserCheatRowCount(int count);

// ---- Pages and the frame --------------------------------------------------
// Start values of every menu record: CheatSlots (slots 0, 1, 9, 15, 16 on),
// SlotSettings (all 0 but entry 2 = 1030), Menu, RowHint and MessageLine.
void InitMenuGlobals();

// Switches to page 0, 100 or 200 with its first row selected, or its last
// row when toLast is set.
void SetPage(int page, bool toLast);

// Frame step before the walk: decides menu drawn from menu open and whether
// the last frame-buffer query found the game's buffer, puts the cursor on
// line 4 and clears RowHint and the toggle hint.
void BeginMenuFrame();
// Walks slots 0..501 (a page-jump row may end it early).
void WalkMenuSlots();
// The end-of-frame step: navigation, title and help, the unload prompt, the
// open/close keys and the tools page return. True when the user confirmed
// the unload prompt; the caller then unloads.
bool EndMenuFrame();

// Prints MessageLine in red at column 0, line 1 when it is not empty.
void PrintMessageLine();
