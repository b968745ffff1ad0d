// jxqsim's window: the console's display at twice its size, the keyboard as
// the pad (keyboard_pad.h), the console run at 59.94 frames per second of
// real time. One window per process, on the console that harness::Boot
// prepared.
#pragma once

#include <string>

namespace jxqsim {

// Opens the window on $DISPLAY; false with `why` set when there is no
// display to open, or when this jxqsim was built without its window.
bool OpenWindow(std::string* why);

enum class WindowOutcome {
  Closed,       // the window was closed or Escape pressed
  Faulted,      // the console faulted (sim::FaultReport says how)
  DisplayLost,  // the connection to the display broke
};

// Runs the console frame by frame in the open window until one of the
// outcomes, then closes the window. The console is left for sim::Shutdown.
WindowOutcome RunWindow();

}  // namespace jxqsim
