// Drawing into a display buffer in VRAM: 32-bit pixels, red in the low byte,
// rows kDisplayStride pixels apart, 480x272 visible.
#pragma once

#include <cstdint>

namespace hostgame {

constexpr int kScreenW = 480;
constexpr int kScreenH = 272;

struct Canvas {
  uint32_t* pixels;  // host view of the buffer, null when it is not mapped
};

Canvas CanvasAt(uint32_t consoleAddress);
void FillRect(Canvas c, int x0, int y0, int x1, int y1, uint32_t colour);  // [x0,x1) x [y0,y1)
void FillDisc(Canvas c, float cx, float cy, float radius, uint32_t colour);
// A rectangle centred on (cx, cy) with half-extents along two screen directions.
void FillBox(Canvas c, float cx, float cy, float ax, float ay, float bx, float by, uint32_t colour);
// Digits and ':' in a 3x5 pixel font, each pixel `scale` wide.
void DrawDigits(Canvas c, int x, int y, const char* text, int scale, uint32_t colour);

// A colour at a brightness of level/256 per channel.
uint32_t Dim(uint32_t colour, int level);

}  // namespace hostgame
