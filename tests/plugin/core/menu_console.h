// The plug-in started on a freshly booted simulated console beside a
// minimal game: the game's two threads, its player-object and vehicle
// getters, and a plain picture that the game paints over its display buffer
// every frame, as the host game does. Tests drive the pad frame by frame and
// read the menu back off the screen.
#pragma once

#include <cstdint>
#include <string>

#include "booted_console.h"

// The game's plain picture under the overlay.
constexpr uint32_t kPicture = 0x303030;

// Menu colours as the player sees them.
constexpr uint32_t kRowInk = 0xC8FF00;
constexpr uint32_t kToolsRowInk = 0x9DFF00;
constexpr uint32_t kEnabledRowInk = 0x50FFFF;
constexpr uint32_t kSelectedRowBackground = 0x5C00A2;
constexpr uint32_t kTitleInk = 0xFFFFFF;

class MenuConsole : public BootedConsole<> {
 protected:
  void SetUp() override;
  // Runs after the boot, before the plug-in starts: the memory stick as the
  // test wants it.
  virtual void PrepareStick() {}

  // The slot the highlight bar is on, from the screen: the grid line with
  // the selected-row background, as a row index 0..19 of the window, or -1.
  int HighlightedRow();
  // Writes the display as a PNG file under the test's output folder and
  // returns its path.
  std::string SavePng(const std::string& name);

  std::string stick;
};
