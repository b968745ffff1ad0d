// The user cheat rows of page 200, as far as the menu framework knows them
// until the cheat files are read: no cheats yet.
#pragma once

#include <cstdint>

// How many user cheat rows page 200 lays out. The cheat file loader's count
// takes its place; until then it is 0, and tests set it to lay out the page.
extern int32_t StandInUserCheatCount;
