// The cheat the console's cheat maker writes for an address and a value,
// and adding it to a cheat file on the computer under the plug-in's
// appending rule.
#pragma once

#include <cstdint>
#include <string>

namespace jxqcapture {

struct CheatRequest {
  int valueType = 0;      // the console's ValueType: setchar, setshort, setint, setfloat
  uint32_t address = 0;   // build-1 form, aligned to the type
  int32_t value = 0;
  uint32_t player = 0;    // build-1 form of the player's object, 0 when not given
  uint32_t car = 0;       // build-1 form of the player's vehicle, 0 on foot
};

// The statement S, "setint(pplayer + 0x000004E4, 100);\r\n", as the cheat
// maker builds it: relative to the player or the vehicle when the address
// lies in their first 0x1800 bytes.
std::string CheatStatement(const CheatRequest& request);

// What the cheat maker appends: "\r\n#cheat ", S without its line end as
// the name, "\r\n", and S as the body.
std::string AppendedCheat(const std::string& statement);

// Adds text at the end of the cheat file, creating it when missing, as the
// plug-in appends: the bytes already in the file are never rewritten, and
// a file that cannot take the cheat whole is left as it was. It refuses a
// file longer than the cheat maker appends to (204799 bytes), one with a
// zero byte (the plug-in's text would end there), and one that already
// holds as many cheats as the plug-in lists (297).
bool AppendToCheatFile(const std::string& path, const std::string& text, std::string* error);

}  // namespace jxqcapture
