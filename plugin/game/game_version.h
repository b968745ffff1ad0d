// Which build of the host game is running, and its global pointer: recorded
// from the game's main thread by the presence test on every frame. Kept
// with the game references (game_refs.cpp), whose start values they share.
#pragma once

#include <cstdint>

extern int GameVersion;             // 1 or 2; 0 before the game was first found
extern uint32_t GameGlobalPointer;  // loaded before calling the game's routines
