// How the game comes up after power-on or a reset: the loading screen, then
// its threads, then (a little later) the player and the parked vehicles.
#pragma once

#include <cstdint>

#include "game.h"

namespace hostgame {

constexpr uint32_t kGameThreadAttributes = 0x800040FF;

// Advances the start-up by one frame; true once the player exists.
bool StepStartUp();
// Takes the game's threads out of the kernel's list (a reset).
void EndGameThreads();

}  // namespace hostgame
