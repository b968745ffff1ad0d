// The game's picture, redrawn whole every frame: a top-down view around the
// player (ground, streets, objects, the map marker, vehicles, the player),
// then the HUD. Loading and cut scenes draw into the other buffer.
#pragma once

#include <cstdint>

namespace hostgame {

// Colours the game paints with (red in the low byte); tests look for them.
constexpr uint32_t kPlayerColour = 0x00FFFF;
constexpr uint32_t kMarkerColour = 0xFF00FF;
constexpr uint32_t kWreckColour = 0x202020;
constexpr uint32_t kFireColour = 0x0080FF;

// Brightness of the world at the game's clock, 90 (night) to 256 (day).
int ClockBrightness();

void DrawGamePicture();   // into the game's display buffer
void DrawCutScene();      // into the other buffer, letterboxed, no HUD
void DrawLoadingScreen(); // into the other buffer

}  // namespace hostgame
