// The game's gravity, rewritten in its code: two instructions build the
// gravity constant as a float, one halfword each.
#pragma once

// Makes the game's gravity constant factor times its normal 0.008.
void SetGravityPatch(float factor);
