// The game's world state beyond its objects: the frame step from the time
// scale, the clock, the district word, and the cheat codes it acts on.
#pragma once

namespace hostgame {

constexpr float kDistrictSize = 500.0f;  // metres; the world is cut in squares of this size

// Sets this frame's step from the time scale.
void UpdateFrameStep();
// Runs the clock: one game minute per second of game time.
void RunClock();
// Writes the number of the district the player is in.
void UpdateDistrict();
// Spawns the vehicle a completed cheat sequence asks for, then clears it.
void ApplyCheatSequence();

}  // namespace hostgame
