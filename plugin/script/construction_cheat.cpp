#include "script/construction_cheat.h"

#include "core/kernel.h"
#include "game/construction_mode.h"
#include "script/object_placement.h"
#include "script/user_cheat_rows.h"
#include "script/user_cheats.h"

namespace {

constexpr char kHeader[] = "\r\n#cheat New Construction\r\n";
constexpr uint32_t kHeaderLength = sizeof kHeader - 1;
constexpr uint32_t kHashOffset = 2;  // the header's '#' follows "\r\n"
constexpr uint32_t kNameOffset = 9;  // the name follows "\r\n#cheat "

constexpr char kTableFull[] = "No room for New Construction: 297 user cheats";
constexpr char kTextFull[] = "No room for another object in the user cheat text";
constexpr char kTextNotWhole[] = "Cheat file holds a zero byte: cannot add to it";
constexpr char kNotSaved[] = "Could not save the cheat file";
constexpr char kOutOfRange[] = "Target point out of range: object not released";

// Where the line of the object being positioned goes: ConstructionWriteCursor
// in the writable text.
char* WritePosition() { return CheatText + (ConstructionWriteCursor - CheatText); }

// A line, its terminator and the header fit behind end.
bool RoomForLine(uint32_t end, uint32_t header) { return end + header + kPlacementLineSize <= kCheatTextBlockSize; }

bool Refuse(const char* message) {
  strcpy(MessageLine, message);
  return false;
}

// The appending contract on a freshly reloaded text: the header, and the new
// cheat as the parser lists it (its body begins at the header's line feed),
// shown on page 200 when that page is up to its last cheat.
bool AppendConstructionHeader() {
  if (CheatText == nullptr) return false;  // the loader's message says why
  UserCheatList& table = UserCheatTable;
  if (table.count >= kMaxUserCheats) return Refuse(kTableFull);
  const uint32_t end = CheatTextLength();
  if (!RoomForLine(end, kHeaderLength)) return Refuse(kTextFull);
  if (!CheatTextIsWholeFile()) return Refuse(kTextNotWhole);
  memcpy(CheatText + end, kHeader, kHeaderLength);
  CheatText[end + kHeaderLength] = 0;
  // The cheat before it now ends at the header's '#'.
  if (table.count > 0) table.cheats[table.count - 1].end = end + kHashOffset;
  table.cheats[table.count] = {end + kNameOffset, end + kHeaderLength - 1, kNoSwitchOffPart, kNoSwitchOffPart,
                             kToTextEnd};
  if (Menu.pageEnd == kFirstUserCheatSlot + table.count) Menu.pageEnd = kFirstUserCheatSlot + table.count + 1;
  table.constructionCheat = table.count;
  ++table.count;
  SetUserCheatRowCount(table.count);
  StartNewConstruction();
  return true;
}

// CIRCLE on the id screen: the line of the new object goes at the end of
// the text, in the construction cheat, which is switched on. True when the
// object can be positioned.
bool CreateObject() {
  if (UserCheatTable.constructionCheat < 0) {
    MessageLine[0] = 0;
    LoadUserCheats(true);  // a missing file is begun anew
    if (!AppendConstructionHeader()) return false;
  } else if (!RoomForLine(CheatTextLength(), 0)) {
    return Refuse(kTextFull);
  }
  ConstructionWriteCursor = CheatText + CheatTextLength();
  CheatSlots[kFileRowSlot + UserCheatTable.count] = 1;  // the last cheat is the construction cheat
  return true;
}

// The object's line replaces the previous frame's one at the write cursor;
// whatever a longer line left behind the terminator is cleared, so the text
// is followed by zero bytes as after a load.
// The line's length, 0 when nothing was written.
int WritePendingLine() {
  char line[kPlacementLineSize];
  const int length = FormatPlacementLine(line);
  char* at = WritePosition();
  if (!RoomForLine(static_cast<uint32_t>(at - CheatText), 0)) {
    Refuse(kTextFull);
    return 0;
  }
  memset(at, 0, kPlacementLineSize);
  memcpy(at, line, static_cast<uint32_t>(length));
  return length;
}

// Running the cheat before the header may rewrite the header's first byte:
// that cheat's body ends at the header's '#', and removing its comments in
// place can leave its end mark there. The header is construction's own text,
// so it is put back before it is saved.
void RestoreHeader() {
  const UserCheat& cheat = UserCheatTable.cheats[UserCheatTable.constructionCheat];
  memcpy(CheatText + cheat.nameStart - kNameOffset, kHeader, kNameOffset);
}

void ReleaseObject() {
  NoteObjectReleased();
  ConstructionWriteCursor = nullptr;
  RestoreHeader();
  if (!SaveUserCheats()) strcpy(MessageLine, kNotSaved);
}

// A load since the object was created replaced the text its line was
// written into.
void DropObjectOfReloadedText() {
  if (UserCheatTable.constructionCheat >= 0) return;
  Construction.placed = false;
  ConstructionWriteCursor = nullptr;
}

}  // namespace

void ConstructionRow(RowContext& row, RowResult& result) {
  DropObjectOfReloadedText();
  if (!BeginConstructionFrame(row, result)) return;
  RunConstructionControls();
  if (!Construction.placed) {
    if (RunIdScreen()) Construction.placed = CreateObject();
    return;
  }
  RunSettingsScreen();
  const bool written = WritePendingLine() > 0;
  if (!ReleaseRequested()) return;
  if (written) {
    ReleaseObject();
  } else {
    strcpy(MessageLine, kOutOfRange);
  }
}
