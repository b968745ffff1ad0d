// The plug-in attached to the stand-in game on a freshly booted console with
// an empty memory stick, for the screenshot and video recorder rows. Tests
// drive the pad frame by frame, copy the game's picture off the display,
// and open the files the rows write with image decoders of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_fixture.h"

// The game's display buffer as 480 x 272 words of red | green << 8 | blue << 16.
using Picture = std::vector<uint32_t>;
constexpr int kWidth = 480;
constexpr int kHeight = 272;

class CaptureConsole : public ConsoleTest {
 protected:
  void TearDown() override;

  // Boots the plug-in over the game in this build and waits until it has
  // attached and drawn its first frame.
  void StartPlugin(int build = 1);
  // Ends the plug-in with the unload prompt, then starts it again.
  void RestartPlugin();
  void RunUntilAttached();

  // Puts the menu's highlight on a row of page 0 (the menu is open).
  void Select(int slot);

  // The running build's place of a build-1 game address.
  uint32_t At(uint32_t build1Address) const;
  bool MainThreadSuspended() const;

  Picture ReadPicture() const;
  // The text of a line of the screen, trailing spaces dropped.
  std::string Line(int line) const;
  bool ScreenShows(const std::string& text) const;
  // Every line of the screen's text, joined.
  std::string AllText() const;

  // The host file of an ms0:/ path ("" when the path is not on the stick)
  // and its bytes (empty when it does not exist).
  std::string HostFile(const std::string& consolePath) const;
  std::vector<uint8_t> FileBytes(const std::string& consolePath) const;

  int build = 1;
};

// What the capture rows do to a picture: each channel c becomes the smaller
// of 255 and c * 256 / W, W the white level measured as the rows measure it
// (written out here plainly, sample counting pass by pass).
int ReferenceWhiteLevel(const Picture& picture);
uint32_t Brighten(uint32_t colour, int whiteLevel);

// Game addresses the capture touches, in their build-1 form.
constexpr uint32_t kDisplayStateA = 0x09A63418;
constexpr uint32_t kDisplayStateB = 0x09A63413;
constexpr uint32_t kTimeScale = 0x08BB3B58;
constexpr uint32_t kFrameTimeStep = 0x08BB3B5C;
