#include "draw.h"

#include <cmath>

#include "console/console.h"
#include "layout.h"

namespace hostgame {
namespace {

void Plot(Canvas c, int x, int y, uint32_t colour) {
  if (x >= 0 && x < kScreenW && y >= 0 && y < kScreenH) c.pixels[y * kDisplayStride + x] = colour;
}

// Rows of each glyph, three bits wide, top row first: 0-9 then ':'.
constexpr uint8_t kGlyphs[11][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 2, 0, 2, 0},
};

}  // namespace

Canvas CanvasAt(uint32_t address) {
  uint8_t* host = sim::MemoryAt(address, kDisplayStride * kScreenH * 4);
  return Canvas{reinterpret_cast<uint32_t*>(host)};
}

void FillRect(Canvas c, int x0, int y0, int x1, int y1, uint32_t colour) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > kScreenW) x1 = kScreenW;
  if (y1 > kScreenH) y1 = kScreenH;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) c.pixels[y * kDisplayStride + x] = colour;
  }
}

void FillDisc(Canvas c, float cx, float cy, float r, uint32_t colour) {
  int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) Plot(c, x, y, colour);
    }
  }
}

void FillBox(Canvas c, float cx, float cy, float ax, float ay, float bx, float by, uint32_t colour) {
  float reachX = std::fabs(ax) + std::fabs(bx), reachY = std::fabs(ay) + std::fabs(by);
  float la = ax * ax + ay * ay, lb = bx * bx + by * by;
  if (la <= 0.0f || lb <= 0.0f) return;
  for (int y = static_cast<int>(std::floor(cy - reachY)); y <= static_cast<int>(std::ceil(cy + reachY)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - reachX)); x <= static_cast<int>(std::ceil(cx + reachX)); ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // Inside when the projections on both half-axes stay within them.
      if (std::fabs(dx * ax + dy * ay) <= la && std::fabs(dx * bx + dy * by) <= lb) Plot(c, x, y, colour);
    }
  }
}

void DrawDigits(Canvas c, int x, int y, const char* text, int scale, uint32_t colour) {
  for (const char* p = text; *p; ++p, x += 4 * scale) {
    int glyph = *p == ':' ? 10 : *p - '0';
    if (glyph < 0 || glyph > 10) continue;
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (kGlyphs[glyph][row] & (4 >> col)) {
          FillRect(c, x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, colour);
        }
      }
    }
  }
}

uint32_t Dim(uint32_t colour, int level) {
  uint32_t r = (colour & 0xFF) * static_cast<uint32_t>(level) >> 8;
  uint32_t g = (colour >> 8 & 0xFF) * static_cast<uint32_t>(level) >> 8;
  uint32_t b = (colour >> 16 & 0xFF) * static_cast<uint32_t>(level) >> 8;
  return r | g << 8 | b << 16;
}

}  // namespace hostgame
