// The overlay's text as the display shows it: the 59x30 character grid
// decoded back from the pixels. This is where the decoder plugs in; until it
// exists the front end reports "not available yet" instead of guessing.
#pragma once

#include <string>

namespace jxqsim {

constexpr int kScreenColumns = 59;
constexpr int kScreenLines = 30;

struct ScreenText {
  std::string lines[kScreenLines];
};

// Decodes the displayed buffer; false (with `error` set) when it cannot.
bool ReadScreenText(ScreenText* text, std::string* error);

}  // namespace jxqsim
