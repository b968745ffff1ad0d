// A freshly booted simulated console with an empty memory stick of its own
// and neither game nor plug-in, for the tests of the plug-in core.
#pragma once

#include <cstdint>
#include <string>

#include "booted_console.h"

class FreshConsole : public BootedConsole<> {
 protected:
  void SetUp() override {
    BootedConsole::SetUp();
    stick = harness::Stick();
  }

  std::string stick;  // host folder that is ms0:/
};

// The game's display buffer, read through its cached address (the overlay
// writes through the uncached mirror: both show the same bytes).
uint32_t ScreenPixel(int x, int y);
void PaintScreen(uint32_t colour);
