// The screenshot: the game's picture, without the menu and the game's HUD,
// saved as a 24-bit BMP file of 480 x 272 pixels, brightened by 256 / W.
#pragma once

#include <cstdint>

// Hides the menu and the HUD, lets the game redraw for 60 frames with its
// clock almost stopped, holds it for 2 more, writes path and puts the game's
// time scale and display state back. The next number is advanced only when
// the file was written whole.
void TakeScreenshot(const char* path);

// Writes the picture on display to path: a 54-byte header and 272 rows of
// 1440 bytes, from the bottom line up. Each pixel is tinted green on the
// screen once it has been read, to show the progress. False, with no file
// left behind, when the game's buffer is not on display, the file cannot be
// opened or any of its bytes could not be stored. It asks the display which
// buffer it shows first, as the game may have switched since the frame began.
bool WriteScreenshot(const char* path);

// The nearly stopped time scale (and frame time step) of a capture: 0.0001,
// the float with bits 0x38D1B717.
constexpr float kCaptureTimeScale = 0.0001f;
