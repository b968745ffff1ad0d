// Construction mode over the stand-in game in both builds, worked with the
// pad and read back off the screen and out of the game's memory: the id
// screen and its stepping, the settings screen and its rules, moving the
// target and the zoom, the menu, and what the mode does to the player and
// to the other rows and cheats while it is active.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "console/console.h"
#include "construction_console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/pad.h"
#include "game/construction_mode.h"
#include "game/game_objects.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kCameraDistance = 0x08BC86C0;
constexpr uint32_t kGravityHighInstruction = 0x08A67690;
constexpr uint32_t kGravityLowInstruction = 0x08A67694;
constexpr uint32_t kPlacedObjects = 0x094FA740;
constexpr uint32_t kEmptyPoolSlot = 0x09900000 + 30 * 96;  // a slot the stand-in game leaves empty
constexpr int kObjectLine = 2;
constexpr int kTargetLine = 3;

// The id step the mode takes on the n-th frame SQUARE or TRIANGLE is held.
int32_t IdStepAfter(int32_t heldFrames) { return heldFrames < 27 ? 1 : (heldFrames < 170 ? 2 : 16); }

class ConstructionScreen : public ConstructionConsole {
 protected:
  void SetUp() override {
    ConstructionConsole::SetUp();
    StartWithFile("");
  }

  float GameGravity() {
    const uint32_t bits = (sim::Peek32(At(kGravityHighInstruction)) & 0xFFFF) << 16 |
                          (sim::Peek32(At(kGravityLowInstruction)) & 0xFFFF);
    float gravity;
    std::memcpy(&gravity, &bits, sizeof gravity);
    return gravity;
  }
  GameVector Position() {
    return {F(Player() + kPositionX), F(Player() + kPositionY), F(Player() + kPositionZ)};
  }
  GameVector Axis(uint32_t offset) {
    return {F(Player() + offset), F(Player() + offset + 4), F(Player() + offset + 8)};
  }
  void ExpectNear(const GameVector& a, const GameVector& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
  }
  // The object is created, the settings screen shows.
  void Create() {
    Circle();
    ASSERT_TRUE(Construction.placed);
  }
};

TEST_P(ConstructionScreen, IdScreenShowsTheObjectWithItsDescriptionAndTheTarget) {
  const GameVector start = Position();
  SwitchOn();
  EXPECT_EQ(Line(kObjectLine), " Object: 1CA4 concrete wall");
  EXPECT_EQ(ScreenLine(kObjectLine).colour, 0xFFFFFFu);
  EXPECT_EQ(Line(kTargetLine).substr(0, 2), " (");
  EXPECT_EQ(Line(26), " SQUARE/TRIANGLE = Select Object ID");
  EXPECT_EQ(Line(27), " CIRCLE = Create Object");
  EXPECT_EQ(Line(28), " L1+LEFT/RIGHT = Zoom");
  // The target is the distance (5.0) along the player's facing.
  const GameVector f = Axis(kForwardAxis);
  ExpectNear(Construction.target, {start.x + 5 * f.x, start.y + 5 * f.y, start.z + 5 * f.z});
  EXPECT_EQ(HighlightPixels(kObjectLine), 0);  // no fill on the common lines

  struct Shown {
    int16_t id;
    const char* line;
  };
  for (const Shown& shown : {Shown{442, " Object: 01BA blue barrel"}, Shown{7494, " Object: 1D46 nothing"},
                             Shown{7510, " Object: 1D56 business building (damaged)"}, Shown{100, " Object: 0064"}}) {
    Construction.objectId = shown.id;
    Hold(0);
    EXPECT_EQ(Line(kObjectLine), shown.line);
  }
}

TEST_P(ConstructionScreen, IdStepsBy1Then2Then16AndStaysWithin0And7F00) {
  SwitchOn();
  Construction.objectId = 0x1000;
  bool seen[3] = {false, false, false};
  int32_t previous = Construction.objectId;
  for (int32_t frame = 1; frame <= 200; ++frame) {
    Hold(PSP_CTRL_TRIANGLE);
    const int32_t step = Construction.objectId - previous;
    previous = Construction.objectId;
    // The fast repeat steps on the first frame, then every frame after its wait.
    const int32_t expected = frame == 1 || frame >= 10 ? IdStepAfter(frame) : 0;
    ASSERT_EQ(step, expected) << "frame " << frame;
    seen[step == 1 ? 0 : (step == 2 ? 1 : 2)] |= step != 0;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

  Construction.objectId = 0x7EF5;
  Hold(PSP_CTRL_TRIANGLE, 3);
  EXPECT_EQ(Construction.objectId, kMaxObjectId);
  EXPECT_EQ(Line(kObjectLine), " Object: 7F00");

  Hold(0);
  Construction.objectId = 3;
  Hold(PSP_CTRL_SQUARE, 40);
  EXPECT_EQ(Construction.objectId, 0);
  EXPECT_EQ(Line(kObjectLine), " Object: 0000");
}

TEST_P(ConstructionScreen, SettingsScreenHighlightsTheSelectedSettingAndCrossMovesOn) {
  SwitchOn();
  Create();
  Hold(0);
  EXPECT_EQ(Line(4), " Rotation");
  EXPECT_EQ(Line(5), " X: 0");
  EXPECT_EQ(Line(8), " Up/Down: 0.0");
  EXPECT_EQ(Line(9), " Distance: 5.0");
  EXPECT_EQ(Line(26), " X = Select Setting   SQUARE/TRIANGLE = Change Setting");
  EXPECT_EQ(Line(27), " CIRCLE = Release Object   Hold R1 to help object load");
  for (int selected = 0; selected < 6; ++selected) {
    for (int line = 4; line <= 9; ++line) {
      EXPECT_EQ(HighlightPixels(line) > 0, line == 5 + selected % 5) << "selected " << selected << ", line " << line;
    }
    Press(PSP_CTRL_CROSS);
    Hold(0);
  }
}

TEST_P(ConstructionScreen, RotationsWrapDistanceStopsBelowATenthUpDownHasNoBounds) {
  SwitchOn();
  Create();
  Press(PSP_CTRL_SQUARE);  // rotation X, 0 - 5
  EXPECT_EQ(Construction.rotation[0], 355);
  EXPECT_EQ(Line(5), " X: 355");
  EXPECT_NE(MemoryText().find("object(0x1CA4,355,0,"), std::string::npos) << MemoryText();
  Press(PSP_CTRL_TRIANGLE);
  EXPECT_EQ(Construction.rotation[0], 0);

  // The Z rotation shown is relative to the player's heading.
  Press(PSP_CTRL_CROSS);
  Press(PSP_CTRL_CROSS);
  Press(PSP_CTRL_TRIANGLE);
  EXPECT_EQ(Construction.rotation[2], 5);
  Hold(0);
  EXPECT_EQ(Construction.shownRotationZ, 5);  // the player faces north: heading 0
  EXPECT_EQ(Line(7), " Z: 5");

  Press(PSP_CTRL_CROSS);
  Construction.upDown = -1000.0f;
  Hold(PSP_CTRL_SQUARE);
  Hold(0);
  EXPECT_FLOAT_EQ(Construction.upDown, -1000.1f);
  EXPECT_EQ(Line(8), " Up/Down: -1000.1");

  Press(PSP_CTRL_CROSS);
  Construction.distance = 0.35f;
  float before = Construction.distance;
  for (int frame = 0; frame < 60; ++frame) {
    Hold(PSP_CTRL_SQUARE);
    if (Construction.distance != before) {
      ASSERT_GE(before, 0.1f) << "lowered from below 0.1";
    }
    before = Construction.distance;
  }
  EXPECT_LT(Construction.distance, 0.1f);
  EXPECT_GT(Construction.distance, -0.001f);
  Hold(0);
  Press(PSP_CTRL_TRIANGLE);
  EXPECT_GE(Construction.distance, 0.1f);
}

TEST_P(ConstructionScreen, PadMovesTheTargetAndTheStickTurnsThePlayer) {
  SwitchOn();
  GameVector saved = Construction.savedPosition;
  Hold(PSP_CTRL_UP, 10);
  EXPECT_NEAR(Construction.savedPosition.z, saved.z + 1.0f, 1e-4);
  Hold(PSP_CTRL_DOWN | PSP_CTRL_CROSS, 5);
  EXPECT_NEAR(Construction.savedPosition.z, saved.z + 1.0f - 2.0f, 1e-4);

  // RIGHT: a tenth along the right axis. The stand-in game turns the player
  // in the same frame; the axes read after it are the ones the mode used.
  Hold(0);
  saved = Construction.savedPosition;
  Hold(PSP_CTRL_RIGHT);
  GameVector r = Axis(kRightAxis);
  ExpectNear(Construction.savedPosition, {saved.x + 0.1f * r.x, saved.y + 0.1f * r.y, saved.z + 0.1f * r.z});

  // The stick turns the player and moves the target along the facing; LEFT
  // reverses the step for the stick too.
  Hold(0);
  saved = Construction.savedPosition;
  sim::SetPad(0, 255, 0);
  sim::RunFrames(1);
  const double stickX = Pad.analogXFraction, stickY = Pad.analogYFraction;
  EXPECT_NEAR(F(Player() + kTurnSpeedZ), std::pow(stickX, 5) * -0.045, 1e-6);
  GameVector f = Axis(kForwardAxis);
  double along = 0.1 * -3.0 * stickY * stickY * stickY;
  ExpectNear(Construction.savedPosition, {static_cast<float>(saved.x + along * f.x),
                                          static_cast<float>(saved.y + along * f.y), saved.z});
  Hold(0);
  saved = Construction.savedPosition;
  sim::SetPad(PSP_CTRL_LEFT, 128, 0);
  sim::RunFrames(1);
  r = Axis(kRightAxis);
  f = Axis(kForwardAxis);
  along = -0.1 * -3.0 * std::pow(static_cast<double>(Pad.analogYFraction), 3);
  ExpectNear(Construction.savedPosition, {static_cast<float>(saved.x - 0.1 * r.x + along * f.x),
                                          static_cast<float>(saved.y - 0.1 * r.y + along * f.y), saved.z});
  Hold(0);
}

TEST_P(ConstructionScreen, L1TurnsLeftAndRightIntoZoomAndSelectFollowsTheGame) {
  const float gameDistance = F(At(kCameraDistance));
  SwitchOn();
  EXPECT_FLOAT_EQ(Construction.zoom, gameDistance);  // taken from the game when switched on
  const GameVector saved = Construction.savedPosition;
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_RIGHT);
  EXPECT_FLOAT_EQ(Construction.zoom, gameDistance - 0.5f);
  EXPECT_FLOAT_EQ(F(At(kCameraDistance)), gameDistance - 0.5f);
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_LEFT);
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_LEFT);
  EXPECT_FLOAT_EQ(F(At(kCameraDistance)), gameDistance + 0.5f);
  ExpectNear(Construction.savedPosition, saved);  // the target did not move

  Construction.zoom = 0.5f;
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_RIGHT, 20);
  EXPECT_FLOAT_EQ(Construction.zoom, 0.5f);

  // SELECT: the game's own distance is taken, and followed for 30 frames
  // after its last change; then the mode's zoom is forced again.
  Hold(PSP_CTRL_SELECT);
  SetF(At(kCameraDistance), 7.0f);
  Hold(0);
  EXPECT_FLOAT_EQ(Construction.zoom, 7.0f);
  Hold(0, 10);
  SetF(At(kCameraDistance), 9.0f);
  Hold(0);
  EXPECT_FLOAT_EQ(Construction.zoom, 9.0f);
  Hold(0, 31);
  SetF(At(kCameraDistance), 12.0f);
  Hold(0);
  EXPECT_FLOAT_EQ(F(At(kCameraDistance)), 9.0f);
}

TEST_P(ConstructionScreen, MenuOpenDrawsNothingAndMovesNothingButThePlayerStaysPinned) {
  SwitchOn();
  Create();
  const GameVector saved = Construction.savedPosition;
  ToggleMenu();
  ASSERT_TRUE(Menu.menuOpen);
  Hold(PSP_CTRL_UP | PSP_CTRL_TRIANGLE, 10);  // UP also walks the menu
  Hold(0);
  for (int line = 0; line < 30; ++line) EXPECT_EQ(Line(line).find("Object:"), std::string::npos) << line;
  EXPECT_EQ(Line(0), "Frobnicator v2.3");
  EXPECT_EQ(HighlightPixels(5), 0);
  ExpectNear(Construction.savedPosition, saved);
  EXPECT_EQ(Construction.rotation[0], 0);
  SetF(Player() + kPositionX, saved.x + 30.0f);
  Hold(0);
  ExpectNear(Position(), saved);
}

TEST_P(ConstructionScreen, PinsThePlayerHoldsItFarAwayWithR1AndClearsItsWord) {
  SwitchOn();
  const GameVector saved = Construction.savedPosition;
  Hold(0, 5);
  ExpectNear(Position(), saved);
  EXPECT_EQ(sim::Peek32(Player() + kPlayerConstructionWord), 0u);
  Hold(PSP_CTRL_RTRIGGER, 3);
  EXPECT_FLOAT_EQ(F(Player() + kPositionX), saved.x);
  EXPECT_FLOAT_EQ(F(Player() + kPositionY), saved.y > 0 ? -500.0f : 250.0f);
  EXPECT_FLOAT_EQ(F(Player() + kPositionZ), -50.0f);
  Hold(0);
  Hold(0);
  ExpectNear(Position(), saved);

  ToggleMode();
  EXPECT_FALSE(ConstructionActive);
  Hold(0, 5);
  EXPECT_GT(sim::Peek32(Player() + kPlayerConstructionWord), 0u);  // the game's own count goes on
}

TEST_P(ConstructionScreen, GravityIsOffAndSuperJumpDoesNothingWhileActive) {
  const float ownGravity = GameGravity();
  ASSERT_NE(ownGravity, 0.0f);
  ASSERT_TRUE(CheatSlots[9]);  // Super Jump is on at start
  SwitchOn();
  EXPECT_EQ(GameGravity(), 0.0f);
  Hold(PSP_CTRL_SQUARE, 10);
  EXPECT_LE(F(Player() + kVelocityZ), 0.0f);
  ToggleMode();
  Hold(0);
  EXPECT_EQ(GameGravity(), ownGravity);
}

INSTANTIATE_FOR_BOTH_BUILDS(ConstructionScreen);

// Other user cheats: while the mode is active only the construction cheat
// runs, and the others run again once it is off.
class ConstructionCheats : public ConstructionConsole {};

TEST_P(ConstructionCheats, OnlyTheConstructionCheatRunsWhileActive) {
  constexpr uint32_t kMarkWord = 0x600;  // a word of the player's that nothing else writes
  StartWithFile("#cheat Mark\r\nsetint(pplayer + 0x600, 42);\r\n");
  CheatSlots[kFirstUserCheatSlot] = 1;
  Hold(0);
  EXPECT_EQ(sim::Peek32(Player() + kMarkWord), 42u);
  SwitchOn();
  sim::Poke32(Player() + kMarkWord, 10);
  Hold(0, 3);
  EXPECT_EQ(sim::Peek32(Player() + kMarkWord), 10u);  // no construction cheat yet: none runs
  Circle();
  Hold(0, 3);
  EXPECT_EQ(sim::Peek32(Player() + kMarkWord), 10u);
  ASSERT_EQ(UserCheatTable.constructionCheat, 1);
  EXPECT_TRUE(CheatSlots[kFirstUserCheatSlot + 1]);
  // The construction cheat's run places the object being positioned. The
  // list's record was empty before, so no world object is moved along: the
  // empty slots of the pool stay empty and no count shows.
  EXPECT_EQ(sim::Peek16(At(kPlacedObjects) + 86), 0x1CA4);
  EXPECT_NEAR(F(At(kPlacedObjects) + 48), Construction.target.x, 0.01);
  for (uint32_t word = 0; word < 24; ++word) EXPECT_EQ(sim::Peek32(kEmptyPoolSlot + 4 * word), 0u) << word;
  EXPECT_EQ(Line(10), "");
  ToggleMode();
  Hold(0);
  EXPECT_EQ(sim::Peek32(Player() + kMarkWord), 42u);
}

INSTANTIATE_FOR_BOTH_BUILDS(ConstructionCheats);

}  // namespace
