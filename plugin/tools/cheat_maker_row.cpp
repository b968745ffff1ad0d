// Row 106 "Enter Cheat": the two dialogs, then the appending contract.
#include "core/format.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/value_entry.h"
#include "game/address_translation.h"
#include "game/game_refs.h"
#include "script/user_cheats.h"
#include "tools/cheat_maker.h"
#include "tools/cheat_statement.h"
#include "tools/memory_tool_rows.h"
#include "tools/value_type.h"

uint32_t MakerAddress;

void InitCheatMaker() { MakerAddress = kFirstMakerAddress; }

namespace {

// The cheat's name is its statement without the line end; the body is the
// statement itself, so the file grows by "\r\n#cheat " and the statement
// twice.
void AppendCheat(const char* statement, int length) {
  char name[kCheatStatementSize];
  const int nameLength = length - 2;  // without "\r\n"
  std::memcpy(name, statement, static_cast<size_t>(nameLength));
  name[nameLength] = 0;
  if (AppendUserCheat(name, statement)) return;
  // The contract appends nothing when the file cannot be reread whole, and
  // keeps the text in memory only when the save fails; either way the user
  // is told rather than left to think the cheat is on the stick.
  if (CheatTextHasUnsavedText()) {
    CopyString(MessageLine, "Cheat maker: the cheat could not be saved");
  } else if (CheatTextEndsAtZeroByte()) {
    CopyString(MessageLine, "Cheat file holds a zero byte: cannot add to it");
  } else {
    CopyString(MessageLine, "Cheat maker: the cheat file takes no more cheats");
  }
}

}  // namespace

void EnterCheatRow(RowContext& row, RowResult&) {
  if (!row.visible) return;
  Print("Enter Cheat");
  if (!row.selected || !(Pad.pressed & PSP_CTRL_CROSS)) return;
  // Without a text block there is nothing to measure or append to.
  if (CheatText == nullptr || CheatTextLength() > kMakerTextLimit) return;
  const ValueType type = CurrentValueTypeIndex();
  if (!EnterHex("Address", MakerAddress, static_cast<int32_t>(kValueTypes[type].size), false, nullptr)) return;
  int32_t value = 0;
  if (!EnterDecimal(kValueTypes[type].name, value)) return;
  const uint32_t player = UntranslateAddress(GameRefs.PlayerObject);
  const uint32_t car = GameRefs.PlayerCar != 0 ? UntranslateAddress(GameRefs.PlayerCar) : 0;
  char statement[kCheatStatementSize];
  const int length = BuildCheatStatement(statement, MakerAddress, value, type, player, car);
  AppendCheat(statement, length);
}
