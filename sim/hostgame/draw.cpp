#include "draw.h"

#include <cmath>

#include "console/console.h"
#include "core/float_to_integer.h"
#include "layout.h"

namespace hostgame {
namespace {

// The pixels from floor(low) to ceil(high) that lie on a screen line of
// `size` pixels; empty (first > last) when none does. Whatever the game's
// records hold (huge, infinite, NaN), a shape visits at most the screen's
// pixels, and no float is converted outside the integer's range.
struct Span {
  int first, last;
};

Span ScreenSpan(float low, float high, int size) {
  if (!(low <= high)) return Span{0, -1};  // NaN on either side
  float first = std::fmax(std::floor(low), 0.0f), last = std::fmin(std::ceil(high), static_cast<float>(size - 1));
  if (!(first <= last)) return Span{0, -1};
  return Span{TruncateToInteger(first), TruncateToInteger(last)};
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
  Span xs = ScreenSpan(cx - r, cx + r, kScreenW), ys = ScreenSpan(cy - r, cy + r, kScreenH);
  for (int y = ys.first; y <= ys.last; ++y) {
    for (int x = xs.first; x <= xs.last; ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) c.pixels[y * kDisplayStride + x] = colour;
    }
  }
}

void FillBox(Canvas c, float cx, float cy, float ax, float ay, float bx, float by, uint32_t colour) {
  float reachX = std::fabs(ax) + std::fabs(bx), reachY = std::fabs(ay) + std::fabs(by);
  float la = ax * ax + ay * ay, lb = bx * bx + by * by;
  if (la <= 0.0f || lb <= 0.0f) return;
  Span xs = ScreenSpan(cx - reachX, cx + reachX, kScreenW), ys = ScreenSpan(cy - reachY, cy + reachY, kScreenH);
  for (int y = ys.first; y <= ys.last; ++y) {
    for (int x = xs.first; x <= xs.last; ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // Inside when the projections on both half-axes stay within them.
      if (std::fabs(dx * ax + dy * ay) <= la && std::fabs(dx * bx + dy * by) <= lb) c.pixels[y * kDisplayStride + x] = colour;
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
