#include "buttons.h"


namespace jxqsim {
namespace {

struct ButtonName {
  const char* name;
  uint32_t bit;  // as the console's pad reports it, positive logic
};

constexpr ButtonName kButtons[] = {
    {"SELECT", 0x000001},   {"START", 0x000008},  {"UP", 0x000010},     {"RIGHT", 0x000020},
    {"DOWN", 0x000040},     {"LEFT", 0x000080},   {"L1", 0x000100},     {"R1", 0x000200},
    {"TRIANGLE", 0x001000}, {"CIRCLE", 0x002000}, {"CROSS", 0x004000},  {"SQUARE", 0x008000},
    {"HOME", 0x010000},     {"HOLD", 0x020000},   {"VOLUP", 0x100000},  {"VOLDOWN", 0x200000},
    {"SCREEN", 0x400000},   {"NOTE", 0x800000},
};

}  // namespace

bool ParseButtons(const std::string& text, uint32_t* buttons) {
  *buttons = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('+', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    bool known = false;
    for (const ButtonName& b : kButtons) {
      if (name == b.name) {
        *buttons |= b.bit;
        known = true;
      }
    }
    if (!known) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace jxqsim
