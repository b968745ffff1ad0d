// Drawing one screen of the hex editor and keeping its snapshot. Every byte
// read here lies in user memory: a line outside it shows its label only.
#include "core/console_memory.h"
#include "core/format.h"
#include "core/overlay.h"
#include "core/user_memory.h"
#include "game/print_address.h"
#include "tools/hex_editor.h"

#include <cstring>

HexSnapshotState HexSnapshot;

namespace {

constexpr int kHeaderLine = 8;  // the sixteen lines follow on 9..24
constexpr char kHeader[] = "          0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F\n";
constexpr uint32_t kHeaderColour = 0xE0E0E0;
constexpr uint32_t kLabelColour = 0xD0D0D0;
constexpr uint32_t kSameColour = 0x10FF00;     // equal to the snapshot
constexpr uint32_t kChangedColour = 0xFFFFFF;  // changed since the snapshot
constexpr uint32_t kCursorBackground = 0x1800E8;
constexpr uint32_t kRefreshFrames = 2048;
constexpr uint32_t kLinesShown = kHexViewBytes / kHexLineBytes;
constexpr uint32_t kMiddleOfLine = 7;  // one more space after this byte

// The line's sixteen bytes as a host view, or null when the line lies
// outside user memory (lines start at multiples of 16, as user memory's ends
// do, so a line is wholly inside or wholly outside).
const uint8_t* LineBytes(uint32_t address) {
  if (!InUserMemory(address) || !InUserMemory(address + kHexLineBytes - 1)) return nullptr;
  return ConsoleView(address, kHexLineBytes);
}

void TakeSnapshotWhenDue(uint32_t viewBase) {
  const uint32_t frames = HexSnapshot.refreshCounter++;
  if (frames < kRefreshFrames && HexSnapshot.hasBase && HexSnapshot.base == viewBase) return;
  for (uint32_t offset = 0; offset < kHexViewBytes; offset += kHexLineBytes) {
    const uint8_t* bytes = LineBytes(viewBase + offset);
    if (bytes != nullptr) std::memcpy(HexSnapshot.bytes + offset, bytes, kHexLineBytes);
    else std::memset(HexSnapshot.bytes + offset, 0, kHexLineBytes);
  }
  HexSnapshot.base = viewBase;
  HexSnapshot.hasBase = true;
  HexSnapshot.refreshCounter = 0;
}

// The byte under the cursor: the markers take the places of the spaces
// around it, on the highlight.
void PrintCursorByte(char* field) {
  field[2] = '<';
  MoveCursorCells(-1, 0);
  Overlay.background = kCursorBackground;
  Overlay.fill = true;
  Print(">");
  Print(field);
  Overlay.background = kBlack;
  Overlay.fill = false;
}

void DrawLine(uint32_t address, uint32_t offset, uint32_t object) {
  Overlay.foreground = kLabelColour;
  // On an object the label is the offset into it; lines above it show the
  // offset's two's complement.
  if (object == kNoObject) PrintAddress(address);
  else PrintHex(address - object, 8);
  Print(" ");
  const uint8_t* bytes = LineBytes(address);
  if (bytes != nullptr) {
    for (uint32_t i = 0; i < kHexLineBytes; i++) {
      Overlay.foreground = bytes[i] == HexSnapshot.bytes[offset + i] ? kSameColour : kChangedColour;
      char field[4];
      FormatHex(field, bytes[i], 2);
      field[2] = ' ';
      field[3] = 0;
      if (address + i == HexCursor) PrintCursorByte(field);
      else Print(field);
      if (i == kMiddleOfLine) Print(" ");
    }
  }
  Print("\n");
}

}  // namespace

void DrawHexScreen(uint32_t viewBase, uint32_t object) {
  SetCursorCell(0, kHeaderLine);
  Overlay.fill = false;
  Overlay.foreground = kHeaderColour;
  Print(kHeader);
  TakeSnapshotWhenDue(viewBase);
  for (uint32_t line = 0; line < kLinesShown; line++) {
    DrawLine(viewBase + line * kHexLineBytes, line * kHexLineBytes, object);
  }
}
