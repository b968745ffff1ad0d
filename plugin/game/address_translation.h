// The host game's two builds keep the same data at different addresses.
// Every game address in the plug-in is written in its build-1 form and
// translated here, in one place.
#pragma once

#include <cstdint>

// Build-1 address to the address in the running build (GameVersion).
uint32_t TranslateAddress(uint32_t address);
// The reverse, for addresses shown to the user or saved into cheats: the
// offset is looked up for b itself, so it is exact wherever b and its
// build-1 form fall in the same row of the table.
uint32_t UntranslateAddress(uint32_t address);
// The build-2 offset for a build-1 address (0 outside the shifted rows).
int32_t Build2Offset(uint32_t address);
