// How things move in the game world: turning by the record's turn speeds,
// gravity from the constant that the game's own gravity instructions build,
// and the flat ground that everything rests on.
#pragma once

#include <cstdint>

namespace hostgame {

constexpr float kGroundHeight = 10.0f;

// The gravity the game's code loads this frame: the float whose upper and
// lower halfwords stand in the low halfwords of the two gravity instructions.
float GravityPerFrame();
// Game time of this frame relative to a normal frame (the frame step).
float StepScale();

// One frame of free movement of the object at `record`: turn, fall, move,
// then rest on the ground `restHeight` above it. Returns true when resting.
bool MoveObject(uint32_t record, float restHeight, float stepScale);

// Keeps the axes a right-handed unit frame, taking right and forward as they
// are and rebuilding up, so negating the right axis turns the object over.
void SquareUpAxes(uint32_t record);

}  // namespace hostgame
