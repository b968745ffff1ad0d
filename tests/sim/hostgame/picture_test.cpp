// The game's picture: redrawn whole every frame into 0x04178000, another
// buffer on display while loading and during cut scenes, a HUD that the
// display-state bytes hide, and a world that darkens at night.
#include <gtest/gtest.h>

#include <cstdint>

#include "console/console.h"
#include "hostgame/game.h"
#include "game_fixture.h"

namespace {

// Changes the game's state, runs a frame and then looks at which buffer is on display or at the
// pixels in the game's own. The frame in between is needed because a write into memory shows only
// in the next picture drawn.
constexpr uint32_t kGameBuffer = 0x04178000;

// Rows are 512 pixels apart although 480 are visible, so pixel (10, 2) is number 1034, at byte
// 4136.
uint32_t Pixel(uint32_t buffer, int x, int y) { return sim::Peek32(buffer + static_cast<uint32_t>(x + 512 * y) * 4); }

int CountColour(uint32_t buffer, int x0, int y0, int x1, int y1, uint32_t colour) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    // The top byte is masked off because it is not part of the colour. The right and bottom bounds
    // are exclusive.
    for (int x = x0; x < x1; ++x) count += (Pixel(buffer, x, y) & 0xFFFFFF) == colour;
  }
  return count;
}

using PictureTest = GameTest;

TEST_P(PictureTest, TheGameBufferIsOnDisplayOnlyOnceThePlayerExistsAndOutsideCutScenes) {
  sim::RunFrames(1);
  EXPECT_NE(sim::DisplayAddress(), kGameBuffer) << "the loading screen";
  BootUntilPlayer();
  sim::RunFrames(1);
  EXPECT_EQ(sim::DisplayAddress(), kGameBuffer);
  hostgame::StartCutScene();
  sim::RunFrames(1);
  EXPECT_NE(sim::DisplayAddress(), kGameBuffer);
  hostgame::EndCutScene();
  sim::RunFrames(1);
  EXPECT_EQ(sim::DisplayAddress(), kGameBuffer);
}

TEST_P(PictureTest, EachFrameRedrawsTheWholePicture) {
  BootUntilPlayer();
  constexpr uint32_t kLeftOver = 0x00123456;  // a colour the game never paints
  for (int y = 0; y < 272; ++y) {
    // Only the visible 480 columns are filled; the rest of each row is not part of the picture.
    for (int x = 0; x < 480; ++x) sim::Poke32(kGameBuffer + static_cast<uint32_t>(x + 512 * y) * 4, kLeftOver);
  }
  sim::RunFrames(1);
  EXPECT_EQ(CountColour(kGameBuffer, 0, 0, 480, 272, kLeftOver), 0);
}

TEST_P(PictureTest, TheHudHidesWhileTheDisplayStateBytesHoldZeroAndTwo) {
  BootUntilPlayer();
  sim::RunFrames(1);
  constexpr uint32_t kWhite = 0xFFFFFF;
  EXPECT_GT(CountColour(kGameBuffer, 420, 0, 480, 24, kWhite), 20) << "the clock";
  // The bytes start as 1 and 0, so both are changed before the frame runs.
  sim::Poke8(hostgame::BuildAddress(0x09A63418), 0);
  sim::Poke8(hostgame::BuildAddress(0x09A63413), 2);
  sim::RunFrames(1);
  EXPECT_EQ(CountColour(kGameBuffer, 420, 0, 480, 24, kWhite), 0);
}

TEST_P(PictureTest, TheWorldIsDarkerAtNight) {
  BootUntilPlayer();
  sim::RunFrames(1);
  auto brightness = [] {
    uint32_t sum = 0;
    for (int x = 0; x < 200; x += 10) {
      uint32_t p = Pixel(kGameBuffer, x, 60);
      // Adds the three colour channels of 20 pixels along row 60, so a change of hue alone weighs
      // less than a loss of light.
      sum += (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF);
    }
    return sum;
  };
  uint32_t day = brightness();
  sim::Poke8(hostgame::BuildAddress(0x08BB3B40), 1);  // one in the morning
  sim::RunFrames(1);
  EXPECT_LT(brightness() * 2, day);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PictureTest, testing::Values(1, 2), BuildName);

}  // namespace
