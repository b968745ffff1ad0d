// The window of a jxqsim built without libX11: there is none, and jxqsim
// runs headless.
#include "window.h"

namespace jxqsim {

bool OpenWindow(std::string* why) {
  *why = "this jxqsim was built without its window (libX11 was not found when the build was configured)";
  return false;
}

// Not reached: no window ever opens.
WindowOutcome RunWindow() { return WindowOutcome::Closed; }

}  // namespace jxqsim
