// A freshly booted simulated console with an empty memory stick of its own,
// for every test of the plug-in core.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class FreshConsole : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string stick;  // host folder that is ms0:/
};

// The game's display buffer, read through its cached address (the overlay
// writes through the uncached mirror: both show the same bytes).
uint32_t ScreenPixel(int x, int y);
void PaintScreen(uint32_t colour);
