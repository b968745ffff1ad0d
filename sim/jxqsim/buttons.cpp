/*
 * Turns a pad combination such as L1+UP into one bit mask, by cutting the text at each plus sign
 * and looking each piece up in a fixed name table by exact, case-sensitive match.
 */
#include "buttons.h"

#include "core/kernel.h"

namespace jxqsim {
namespace {

struct ButtonName {
  const char* name;
  uint32_t bit;  // as the console's pad reports it, positive logic
};

constexpr ButtonName kButtons[] = {
    {"SELECT", PSP_CTRL_SELECT},     {"START", PSP_CTRL_START},   {"UP", PSP_CTRL_UP},
    {"RIGHT", PSP_CTRL_RIGHT},       {"DOWN", PSP_CTRL_DOWN},     {"LEFT", PSP_CTRL_LEFT},
    {"L1", PSP_CTRL_LTRIGGER},       {"R1", PSP_CTRL_RTRIGGER},   {"TRIANGLE", PSP_CTRL_TRIANGLE},
    {"CIRCLE", PSP_CTRL_CIRCLE},     {"CROSS", PSP_CTRL_CROSS},   {"SQUARE", PSP_CTRL_SQUARE},
    {"HOME", PSP_CTRL_HOME},         {"HOLD", PSP_CTRL_HOLD},     {"VOLUP", PSP_CTRL_VOLUP},
    {"VOLDOWN", PSP_CTRL_VOLDOWN},   {"SCREEN", PSP_CTRL_SCREEN}, {"NOTE", PSP_CTRL_NOTE},
};

}  // namespace

bool ParseButtons(const std::string& text, uint32_t* buttons) {
  *buttons = 0;
  size_t start = 0;
  // The bound includes text.size() so that an empty piece is still looked up and refused: "L1+"
  // leaves start at 3, equal to the size, and fails.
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
