// A video frame's colours: 256 entries sampled from the picture at places
// drawn from the shared PseudoRandom, and the search for a pixel's entry.
#pragma once

#include <cstdint>

#include "capture/white_level.h"

struct VideoPalette {
  uint8_t entries[256][3];  // red, green, blue, each brightened, as the file holds them
  // Each channel of the entries again, twice over, so that a search from any
  // start walks 256 entries straight on without wrapping round.
  uint8_t red[512], green[512], blue[512];
};

// Palette mode finds the nearest entry and its distance; encoding mode takes
// the first entry closer than 16 it meets.
enum class NearestMode { kPalette, kEncoding };

// The entry for a pixel (red, green, blue as read from the screen), which is
// brightened by the table first. The search starts at a random entry and
// wraps round, the first of equally near entries winning; the distance is
// the sum of the three channel differences. In palette mode *distance gets
// the best distance.
int NearestColour(const VideoPalette& palette, const BrightnessTable& brightness, const uint8_t* pixel,
                  NearestMode mode, int* distance);

// All entries black, then 8191 samples at x = PseudoRandom mod 480 and
// y = PseudoRandom mod 272 (x drawn first). Sample i replaces a random entry
// when its nearest entry is more than i / 1024 away, so the first 1023
// samples put in every colour not yet there and later ones only colours
// ever further from all entries.
void BuildPalette(VideoPalette& palette, const BrightnessTable& brightness);
