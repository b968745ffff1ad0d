// The cheat maker: "Enter Cheat" asks for an address and a value and appends
// a one-line cheat that writes that value there to the current user cheat
// file (cheat_statement.h gives the line).
#pragma once

#include <cstdint>

// The address last entered, in build-1 form. It keeps what the Address
// dialog left in it, even when the dialog was cancelled.
extern uint32_t MakerAddress;
constexpr uint32_t kFirstMakerAddress = 0x09000000;

// The longest text after which one more generated cheat still fits the
// user cheat block.
constexpr uint32_t kMakerTextLimit = 204799;

// Start value: 0x09000000.
void InitCheatMaker();
