// The capture files opened with decoders that share nothing with the
// plug-in: stb_image for BMP, giflib for GIF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedBmp {
  bool ok = false;
  int width = 0, height = 0, channels = 0;
  std::vector<uint32_t> pixels;  // top line first, red | green << 8 | blue << 16
};
DecodedBmp DecodeBmp(const std::string& hostPath);

struct DecodedFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  int colours = 0;                 // entries of the frame's own colour table
  std::vector<uint32_t> palette;   // red | green << 8 | blue << 16
  std::vector<uint8_t> indices;    // width * height, top line first
  int delay = -1;                  // hundredths of a second, from the graphic control block
  int disposal = -1;
};

struct DecodedGif {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  bool hasGlobalPalette = false;
  bool loopsForever = false;  // the NETSCAPE2.0 block with loop count 0
  std::vector<DecodedFrame> frames;
};
DecodedGif DecodeGif(const std::string& hostPath);
