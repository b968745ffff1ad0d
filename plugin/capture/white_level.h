// The brightness reference of screen captures. Screenshots and video frames
// are brightened by 256 / W, W measured from the picture on display, so a
// dim game picture is stretched towards white.
#pragma once

#include <cstdint>

// W, 142..255: halfway between the level that the brightest 30 % of a grid
// of 60 x 34 samples exceeds and full white, plus 15. The game's buffer must
// be on display (PixelAddress(0, 0) is not 0); the callers make sure of it.
int32_t WhiteLevel();

// Each channel value c brightened for one picture: the smaller of 255 and
// c * 256 / W. Worked out once per picture instead of once per pixel.
struct BrightnessTable {
  uint8_t level[256];
};
void BuildBrightnessTable(int32_t whiteLevel, BrightnessTable& table);
