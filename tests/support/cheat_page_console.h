// The plug-in started over the stand-in game, in the build each test is
// instantiated for, on a memory stick whose cheat directory the test fills
// first. Tests go to the user cheats page with the pad, as a player does,
// and read the rows back off the screen.
#pragma once

#include <cstdint>
#include <string>

#include "booted_console.h"
#include "console/screen_text.h"

class CheatPage : public BootedConsole<testing::TestWithParam<int>> {
 protected:
  void SetUp() override;

  // A file of ms0:/cheats/jxq/, written or replaced.
  void WriteCheatFile(const std::string& name, const std::string& content);
  // Boots the game and the plug-in and waits until the plug-in is attached.
  void Start();

  // From page 0 to the user cheats page with DOWN on its last row, then
  // DOWN to the slot; a fatal failure when the page has no such row.
  void GoToUserCheats(int slot = 200);

  // The screen as decoded after the last frame.
  const sim::ScreenLine& ScreenLine(int line);
  std::string Line(int line) { return ScreenLine(line).text; }
  // A row of page 200 while its window starts at slot 200: its status
  // column and its label.
  std::string Status(int slot);
  std::string Label(int slot);

  // Whether glyph code is drawn in ink with its top-left pixel at (x, y).
  bool GlyphDrawnAt(int x, int y, int code, uint32_t ink);

  // The running build's place of a build-1 address.
  uint32_t At(uint32_t build1Address) const;

  std::string stick;

 private:
  sim::ScreenText screen;
  uint64_t screenFrame = ~0ull;
};

#define INSTANTIATE_FOR_BOTH_BUILDS(suite) \
  INSTANTIATE_TEST_SUITE_P(Builds, suite, testing::Values(1, 2), \
                           [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); })
