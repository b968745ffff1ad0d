// Pictures made to drive every path of the video encoder's colour search,
// shared by its identity test and its benchmark: 480 x 272 pixels of
// red | green << 8 | blue << 16, top line first. A frame number varies them
// a little, so that frames in a row differ.
#pragma once

#include <cstdint>

enum class SyntheticPicture {
  kStandIn,       // none: the stand-in game's own picture
  kAllDifferent,  // no two pixels alike, the sampled ones included
  kNoise,         // every channel of every pixel at random
  kGradient,      // red across, green down, blue along the diagonal
  kCrowded,       // 32 x 32 x 32 neighbouring colours: many entries close to each pixel
  kFlatRed,       // one red level, so that red alone tells colours apart the least
  kSpecks,        // four colours in blocks and one pixel in 40 another: entries repeat
};

inline uint32_t SyntheticRgb(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF) << 16;
}

inline void DrawSyntheticPicture(SyntheticPicture kind, int frame, uint32_t* pixels) {
  uint32_t noise = 0x2545F491u + static_cast<uint32_t>(frame) * 7919u;  // a generator of its own, not the plug-in's
  auto next = [&noise] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
  };
  const uint32_t blocks[4] = {SyntheticRgb(20, 60, 20), SyntheticRgb(200, 180, 40), SyntheticRgb(90, 90, 220), 0};
  for (int y = 0; y < 272; ++y) {
    for (int x = 0; x < 480; ++x) {
      const int i = y * 480 + x;
      uint32_t& p = pixels[i];
      switch (kind) {
        case SyntheticPicture::kStandIn:
          break;
        case SyntheticPicture::kAllDifferent:
          p = SyntheticRgb(x, y, (x >> 8) * 128 + (y & 7) * 16 + frame);
          break;
        case SyntheticPicture::kNoise:
          p = next() & 0xFFFFFF;
          break;
        case SyntheticPicture::kGradient:
          p = SyntheticRgb(x * 255 / 479, y * 255 / 271, (x + y + 40 * frame) * 255 / 790);
          break;
        case SyntheticPicture::kCrowded:
          p = SyntheticRgb(96 + (i & 31), 96 + ((i >> 5) & 31), 96 + ((i >> 10) & 31));
          break;
        case SyntheticPicture::kFlatRed:
          p = SyntheticRgb(200, x / 2, y + frame);
          break;
        case SyntheticPicture::kSpecks: {
          const uint32_t r = next();
          p = r % 40 == 0 ? (r >> 8) & 0xFFFFFF : blocks[(x / 60 + y / 34) % 4];
          break;
        }
      }
    }
  }
}
