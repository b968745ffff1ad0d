// The one-line script statement that the cheat maker turns a found address
// into, for example [setint(pplayer + 0x000004E4, 100);] and CR LF. Plain
// text building with no console state, so desktop tools write exactly the
// statement the console writes.
#pragma once

#include <cstdint>

#include "tools/value_type.h"

// The longest statement, "setshort(pplayer + 0x000017FF, -2147483648);\r\n",
// and its terminator.
constexpr int kCheatStatementSize = 48;
// Addresses within this many bytes of an object's start are written
// relative to it, so the cheat follows the object wherever the game puts it.
constexpr uint32_t kRelativeReach = 0x1800;

// Writes into text (kCheatStatementSize bytes) the type's setter, the address
// and the value in signed decimal, then ");\r\n"; returns the length.
// address, player and car are build-1 addresses; car is 0 on foot. An
// address from player to player + 0x17FF is written as "pplayer + " and the
// offset, else one from car to car + 0x17FF as "pcar + " and the offset,
// else as the address itself; every number as "0x" and 8 upper-case digits.
// The range tests compare as signed 32-bit numbers.
int BuildCheatStatement(char* text, uint32_t address, int32_t value, ValueType type, uint32_t player, uint32_t car);
