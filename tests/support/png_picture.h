// A PNG picture that a run left behind (jxqsim's snapshots), read back as
// 8-bit RGB so tests can look at its pixels.
#pragma once

#include <png.h>

#include <string>
#include <vector>

struct Picture {
  bool read = false;
  std::vector<png_byte> rgb;  // row by row, three bytes a pixel
  int width = 0, height = 0;
  // How many pixels have this colour.
  int Count(png_byte r, png_byte g, png_byte b) const;
};

// The picture in the file; read stays false when it is missing or no PNG.
Picture ReadPng(const std::string& path);
