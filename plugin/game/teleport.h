// Moving the player, or the vehicle the player drives, to a point of the
// game world.
#pragma once

// target: X, Y, Z in world metres. On foot the player is placed at once. In
// a vehicle the vehicle is held still for 120 frames, or 1080 when the game
// moved the player into another area meanwhile, and placed on the 11th: the
// worker thread waits out the hold, so nothing else of the plug-in runs.
void TeleportTo(const float* target);
