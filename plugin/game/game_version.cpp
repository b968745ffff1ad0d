/*
 * Defines the build number and global pointer, both starting at zero.
 */
#include "game/game_version.h"

int GameVersion = 0;
uint32_t GameGlobalPointer = 0;
