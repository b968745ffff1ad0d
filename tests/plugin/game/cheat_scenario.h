// The plug-in started over the stand-in game on a freshly booted console, in
// the build each test is instantiated for. Tests drive the pad frame by
// frame, let the game do things, and look at the game's memory, its objects
// and the text on the screen.
#pragma once

#include <cstdint>
#include <string>

#include "booted_console.h"
#include "console/screen_text.h"

class CheatScenario : public BootedConsole<::testing::TestWithParam<int>> {
 protected:
  void SetUp() override;

  int Build() const { return GetParam(); }
  // The running build's place of a build-1 game address.
  uint32_t At(uint32_t build1Address) const;

  // Puts the menu's highlight on a row of page 0 (the menu is open).
  void Select(int slot);
  // Closes or opens the menu with L1+UP, as the player does.
  void CloseMenu();
  void OpenMenu();
  // Whether any line of the screen holds the text.
  bool ScreenShows(const std::string& text);
  // How many pixels of the game's picture have this colour.
  int PixelsOfColour(uint32_t colour);
  // Text of a grid line of the screen, trailing spaces dropped.
  std::string Line(int line);
  // The text of a page-0 row's line while the menu shows slots 0..19.
  std::string RowText(int slot) { return Line(4 + slot); }
  // Its six status columns, and its text from column 9 up to where the
  // game's HUD begins.
  std::string Status(int slot);
  std::string Label(int slot);

  // The player gets into the game's vehicle of this model, parked near the
  // start; returns its record.
  uint32_t Drive(int16_t model);
  uint32_t Player();
  uint32_t Car();
  // Game words and fields by console address.
  float F(uint32_t address);
  void SetF(uint32_t address, float value);
  // The gravity constant the game's two gravity instructions build.
  float GameGravity();

  std::string stick;

 private:
  const sim::ScreenText& Screen();
  sim::ScreenText screen;
  uint64_t screenFrame = UINT64_MAX;  // the frame the screen was decoded on
};

// Instantiates a CheatScenario test suite for both builds of the game.
#define INSTANTIATE_FOR_BOTH_BUILDS(suite) \
  INSTANTIATE_TEST_SUITE_P(Builds, suite, ::testing::Values(1, 2), \
                           [](const ::testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); })
