// The game objects the plug-in works on, found afresh every frame through the
// game's own routines.
#pragma once

#include <cstdint>

struct GameReferences {
  uint32_t PlayerObject;  // the player's object, never 0 once refreshed
  uint32_t PlayerCar;     // the vehicle the player is in, 0 on foot
  uint32_t MovingObject;  // PlayerCar when driving, else PlayerObject
  float CarSpeed;         // FastSqrt(vx*vx + vy*vy) of PlayerCar, 0 on foot
};
extern GameReferences GameRefs;

// Where the script's object() writes the next placed object: the start of
// the game's placed-object list, set by every refresh.
extern uint32_t ObjectCursor;

// Start values of the game memory map: no game found (GameVersion 0), the
// untranslated GameAddresses, empty GameRefs.
void InitGameMap();

// The game's getters for the running build, called with GameGlobalPointer
// loaded. 0 when the game returns none or no build was recognised.
uint32_t FindPlayerObject();
uint32_t FindPlayerCar();

// Once per processed frame, after the pad is read and before the slot walk.
// Waits in 33,333 us sleeps while the game has no player object.
void RefreshGameRefs();

// Stores value at offset in the player's object, found afresh; nothing when
// the game has none.
void WritePlayerWord(uint32_t offset, uint32_t value);
