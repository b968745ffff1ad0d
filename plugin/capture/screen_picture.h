// The game's picture as the capture reads it: the 480 x 272 visible pixels
// of the display buffer, each with the bytes red, green, blue and one that
// carries no colour.
#pragma once

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 272;
constexpr int kPixelBytes = 4;
