// The stand-in host game: a small game of its own that keeps the host game's
// memory interface at the host game's addresses, in build 1 or build 2.
//
// After sim::Boot, StartGame lays the game out in memory and installs its
// frame on the console. It then comes up by itself: a loading screen, its
// threads some frames later, the player a little after them. The events
// below are what a scenario or a test can make the game do.
#pragma once

#include <cstdint>

namespace hostgame {

// Game frames from power-on (or a reset) until the game's threads exist, and
// until the player object does.
constexpr uint32_t kThreadsAppearFrame = 45;
constexpr uint32_t kPlayerAppearsFrame = 90;

// Loads the game in `build` (1 or 2) on the freshly booted console. A seed
// other than 0 lays the game's heap out as that boot's allocations left it:
// the player, the vehicles, the mission and the garage at addresses of
// their own, found through the game's pointer slots (heap.h). Without one
// every record stands at its fixed place. A reset keeps the seed.
bool StartGame(int build, uint32_t seed = 0);

// ---- Events ------------------------------------------------------------------
bool EnterNearestVehicle();  // false on foot with no vehicle left to enter
bool LeaveCurrentVehicle();  // false on foot
bool FlipVehicle();          // the player's vehicle, or the nearest one
void StartCutScene();        // the display shows the cut-scene buffer
void EndCutScene();
void ResetGame();            // threads gone, memory laid out afresh, boots again with the same seed
void PlaceMarker(float x, float y);  // 0, 0 removes the marker
void PayOut(int32_t amount);         // a mission's reward (or a fine, when negative) on the money

// ---- Where things are, for tests and the front end -----------------------------
uint32_t PlayerAddress();         // 0 before the player exists
uint32_t PlayerVehicleAddress();  // 0 on foot
uint32_t MissionAddress();  // 0 before the player exists
uint32_t GarageAddress();   // 0 before the player exists
uint32_t VehicleAddress(int slot);
uint32_t GameGlobalPointerValue();
// The running build's address of a build-1 address.
uint32_t BuildAddress(uint32_t build1Address);

}  // namespace hostgame
