// The overlay's text lines as a scenario holds them: the 59x30 character grid
// decoded back from the pixels by the simulator (console/screen_text.h),
// with the overlay's arrows, checker and plus written as UTF-8 symbols.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_text.h"

namespace jxqsim {

constexpr int kScreenLines = sim::kScreenLines;

struct ScreenLines {
  std::string lines[kScreenLines];  // trailing spaces dropped
  uint32_t colours[kScreenLines];   // of each line's first character; 0 for an empty line
};

// Decodes the displayed buffer; every buffer decodes, unrecognised cells
// as spaces.
void ReadScreenLines(ScreenLines* text);

}  // namespace jxqsim
