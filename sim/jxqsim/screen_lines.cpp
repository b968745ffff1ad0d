#include "screen_lines.h"

namespace jxqsim {
namespace {

// The overlay's own glyphs, as text a scenario can hold.
const char* SpecialGlyph(unsigned char code) {
  switch (code) {
    case 128: return "\u25B2";  // arrow up
    case 129: return "\u25BC";  // arrow down
    case 132: return "\u2592";  // checker
    case 133: return "\u25B4";  // the error marker
    case 255: return "\u271A";  // thick plus
    default: return "?";
  }
}

}  // namespace

void ReadScreenLines(ScreenLines* text) {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  for (int line = 0; line < kScreenLines; ++line) {
    std::string& out = text->lines[line];
    out.clear();
    for (const char* c = screen.lines[line].text; *c != 0; ++c) {
      const unsigned char code = static_cast<unsigned char>(*c);
      if (code >= 32 && code < 127) out += *c;
      else out += SpecialGlyph(code);
    }
    text->colours[line] = screen.lines[line].colour;
  }
}

}  // namespace jxqsim
