// The plug-in started over the stand-in game, in the build each test is
// instantiated for, with the tools page open. Tests select a row, drive the
// pad frame by frame and read what the player sees (the screen), what the
// stick holds and what the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/screen_text.h"
#include "game_fixture.h"

class ToolsPage : public GameTest {
 protected:
  // Starts the plug-in and waits until it is attached, then shows the tools
  // page with `slot` selected.
  void Start(int slot = 100);
  void Select(int slot);

  // Runs frames until the screen's line shows text; false after maxFrames.
  bool RunUntilLine(int line, const std::string& text, int maxFrames = 120);

  // The screen as decoded after the last frame.
  std::string Line(int line);
  uint32_t LineColour(int line);
  // Whether text is drawn in ink with its first cell's top-left pixel at (x, y).
  bool TextDrawnAt(int x, int y, const std::string& text, uint32_t ink);

  // Files on the memory stick, by their ms0:/ path without the prefix.
  void WriteStickFile(const std::string& name, const std::string& bytes);
  std::string ReadStickFile(const std::string& name);
  bool StickFileExists(const std::string& name);

  // The game's main thread, as the kernel lists it.
  int MainThread();
  // FNV-1a of the game's display buffer.
  uint64_t PictureFingerprint();

 private:
  sim::ScreenText screen;
  uint64_t screenFrame = ~0ull;
};

#define INSTANTIATE_FOR_BOTH_BUILDS(suite) INSTANTIATE_TEST_SUITE_P(Builds, suite, testing::Values(1, 2), BuildName)
