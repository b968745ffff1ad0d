// The game's two getters, the routines the plug-in calls: the player object
// and the player's vehicle (0 on foot). They address the game's data through
// the global pointer, so a caller that did not load the game's one faults.
#pragma once

namespace hostgame {

// Registers both getters at their code addresses in the running build.
void RegisterGetters();

}  // namespace hostgame
