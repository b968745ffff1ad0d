// The hex editor's openings and its editing loop: the keys, the byte edit
// and the wanted level held at 0 while the editor is open.
#include "tools/hex_editor.h"

#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/user_memory.h"
#include "core/value_entry.h"
#include "core/vblank.h"
#include "game/address_translation.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"

uint32_t HexCursor;
bool HexCursorSet;

namespace {

constexpr uint32_t kObjectReach = 0x1000;  // a cursor up to object + this stays on an object opening
constexpr uint32_t kCursorLine = 0x50;     // the cursor opens on the sixth line
constexpr uint32_t kLineMask = ~(kHexLineBytes - 1);
// DOWN scrolls while the view starts at or below this, so the last view
// starts at 0x09FFFF00 and ends with user memory's last byte.
constexpr uint32_t kLastScrollingView = 0x09FFFEFE;
constexpr int32_t kStartDigit = 1;             // the sixteens digit of the Start Address entry
constexpr uint32_t kPlayerWantedOffset = 0x910;  // the player object's own wanted-level word
constexpr int32_t kAddressAlignment = 1;

struct HexOpening {
  uint32_t object;        // kNoObject, or the object it was opened on
  uint32_t viewBase;      // the first byte shown, a multiple of 16
  int32_t digitPosition;  // kept from one Start Address entry to the next
};

uint32_t ViewAround(uint32_t cursor) { return (cursor & kLineMask) - kCursorLine; }

void HoldWantedLevelAtZero() {
  WritePlayerWord(kPlayerWantedOffset, 0);
  Write32(GameAddresses[kWantedLevelAddress], 0);
}

// A cursor on a line outside user memory has no byte to show or edit: CROSS
// then reads and writes nothing.
void EditByteAtCursor() {
  if (!InUserMemory(HexCursor)) return;
  uint32_t value = Read8(HexCursor);
  if (EnterHex("Edit Byte", value, kPlainValue, true, nullptr)) Write8(HexCursor, static_cast<uint8_t>(value));
}

// One view of the editor, frame by frame, until CIRCLE.
void EditView(HexOpening& opening) {
  PadState pad{};
  for (;;) {
    WaitVblank();
    if (!QueryFrameBuffer()) continue;
    HoldWantedLevelAtZero();
    DrawHexScreen(opening.viewBase, opening.object);
    ReadPad(pad);
    Pad.gameButtons = 0;
    if (pad.pressed == PSP_CTRL_CIRCLE) return;
    if ((pad.fastRepeat & PSP_CTRL_UP) != 0 && opening.viewBase > kUserMemoryFirst) {
      opening.viewBase -= kHexLineBytes;
      HexCursor -= kHexLineBytes;
    }
    if ((pad.fastRepeat & PSP_CTRL_DOWN) != 0 && opening.viewBase <= kLastScrollingView) {
      opening.viewBase += kHexLineBytes;
      HexCursor += kHexLineBytes;
    }
    if ((pad.mediumRepeat & PSP_CTRL_LEFT) != 0 && HexCursor > opening.viewBase) HexCursor--;
    if ((pad.mediumRepeat & PSP_CTRL_RIGHT) != 0 && HexCursor < opening.viewBase + kHexViewBytes - 1) HexCursor++;
    if (pad.pressed == PSP_CTRL_CROSS) EditByteAtCursor();
  }
}

// The address typed moves the cursor even when the entry is cancelled.
bool AskStartAddress(HexOpening& opening) {
  uint32_t value = UntranslateAddress(HexCursor);
  const bool confirmed = EnterHex("Start Address", value, kAddressAlignment, false, &opening.digitPosition);
  HexCursor = TranslateAddress(value);
  return confirmed;
}

}  // namespace

void InitHexEditorGlobals() {
  HexCursor = 0;
  HexCursorSet = false;
  HexSnapshot = HexSnapshotState{};
}

void RunHexEditor(uint32_t object) {
  // The row that opened the editor goes on drawing where it was.
  const SavedCursor row = {Overlay.cursorX, Overlay.cursorY, Overlay.foreground, Overlay.background, Overlay.fill};
  HexOpening opening = {object, 0, kStartDigit};
  HexSnapshot.hasBase = false;
  if (!HexCursorSet) {
    HexCursor = TranslateAddress(kHexFirstAddress);
    HexCursorSet = true;
  }
  if (object != kNoObject) {
    if (HexCursor < object || HexCursor > object + kObjectReach) HexCursor = object;
    opening.viewBase = ViewAround(HexCursor);
    EditView(opening);
  } else {
    while (AskStartAddress(opening)) {
      opening.viewBase = ViewAround(HexCursor);
      EditView(opening);
    }
  }
  Overlay.cursorX = row.x;
  Overlay.cursorY = row.y;
  Overlay.foreground = row.foreground;
  Overlay.background = row.background;
  Overlay.fill = row.fill;
}
