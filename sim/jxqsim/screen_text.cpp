/*
 * Always fails with a fixed message, leaving the output structure untouched.
 */
#include "screen_text.h"

namespace jxqsim {

bool ReadScreenText(ScreenText* /*text*/, std::string* error) {
  *error = "reading the overlay's text from the screen is not available yet";
  return false;
}

}  // namespace jxqsim
