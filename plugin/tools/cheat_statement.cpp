/*
 * Builds the statement left to right through one end pointer, testing the player's range before
 * the car's, so the player wins where both match.
 */
#include "tools/cheat_statement.h"

#include "core/format.h"

namespace {

bool WithinReach(uint32_t address, uint32_t base) {
  const int32_t a = static_cast<int32_t>(address);
  const int32_t first = static_cast<int32_t>(base);
  // If this sum passes 0x7FFFFFFF for a positive base, last turns negative and no address matches.
  const int32_t last = static_cast<int32_t>(base + (kRelativeReach - 1));
  return a >= first && a <= last;
}

}  // namespace

int BuildCheatStatement(char* text, uint32_t address, int32_t value, ValueType type, uint32_t player, uint32_t car) {
  char* end = CopyString(text, kValueTypes[type].setter);
  uint32_t shown = address;
  if (WithinReach(address, player)) {
    end = AppendString(end, "pplayer + ");
    // With player 0x09000000, address 0x090004E4 leaves 0x4E4.
    shown = address - player;
  } else if (car != 0 && WithinReach(address, car)) {
    end = AppendString(end, "pcar + ");
    shown = address - car;
  }
  char number[kIntTextSize];
  FormatHex(number, shown, 8);
  end = AppendString(AppendString(end, "0x"), number);
  FormatInt(number, value);
  end = AppendString(AppendString(end, ", "), number);
  end = AppendString(end, ");\r\n");
  // end stands on the terminator, which the length leaves out.
  return static_cast<int>(end - text);
}
