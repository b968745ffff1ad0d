// The Teleport row over the stand-in game, in both builds: on foot at once,
// in a vehicle through the hold, and to the map marker.
#include <gtest/gtest.h>

#include "cheat_scenario.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "game/builtin_rows.h"
#include "hostgame/game.h"
#include "game/game_objects.h"

namespace {

constexpr int16_t kSaloon = 176;

class Teleport : public CheatScenario {
 protected:
  // The base set-up runs first; selecting the row afterwards lets the tests' button presses reach
  // it.
  void SetUp() override {
    CheatScenario::SetUp();
    Select(kTeleportSlot);
  }
  void ChooseDestination(int index) {
    SlotSettings[kTeleportSlot] = index;
    Hold(0);
  }
  // Compares exactly, without a tolerance: the coordinates must be the target's own, not a place
  // near it.
  void ExpectAt(uint32_t object, float x, float y) {
    EXPECT_EQ(F(object + kPositionX), x);
    EXPECT_EQ(F(object + kPositionY), y);
  }
};

TEST_P(Teleport, DestinationStopsAtBothEndsWithoutWrapping) {
  EXPECT_EQ(Label(kTeleportSlot), "Teleport: 101 Bayshore Ave Safehouse");
  EXPECT_TRUE(ScreenShows(" X = Activate"));
  // Setting 0 is the marker and 48 the last destination. Starting one short of each end, the first
  // press reaches it and the second must leave the setting alone.
  ChooseDestination(1);
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Label(kTeleportSlot), "Teleport: Place Marker");
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(SlotSettings[kTeleportSlot], 0);
  ChooseDestination(47);
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Label(kTeleportSlot), "Teleport: Lance's House");
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(SlotSettings[kTeleportSlot], 48);
}

TEST_P(Teleport, OnFootThePlayerIsThereAtOnceAndTheMenuCloses) {
  ChooseDestination(1);  // Downtown Ammunation
  Hold(PSP_CTRL_CROSS);
  ExpectAt(Player(), -679.29f, 1195.55f);
  EXPECT_EQ(F(Player() + kPositionZ), 11.07f);
  EXPECT_FALSE(Menu.menuOpen);
  EXPECT_EQ(Status(kTeleportSlot), "      ");
}

struct HoldCase {
  const char* name;
  int destination;
  int holdFrames;  // longer when the vehicle arrives in another district
};

TEST_P(Teleport, VehicleArrivesOnThe11thFrameOfTheHold) {
  const HoldCase cases[] = {{"SameDistrict", 24, 120}, {"OtherDistrict", 22, 1080}};
  const float targets[][2] = {{-913.19f, -1273.9f}, {-947.74f, -864.26f}};
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(cases[c].name);
    // Each run ends with the menu closed, so the second has to open it again.
    if (!Menu.menuOpen) OpenMenu();
    const uint32_t car = Drive(kSaloon);
    Select(kTeleportSlot);
    ChooseDestination(cases[c].destination);
    const float forwardX = F(car + kForwardAxis);
    Hold(PSP_CTRL_CROSS);  // the hold begins
    Hold(0, 10);
    EXPECT_NE(F(car + kPositionX), targets[c][0]);
    Hold(0);
    ExpectAt(car, targets[c][0], targets[c][1]);
    EXPECT_EQ(F(car + kForwardAxis), forwardX);
    // Twelve frames are used up so far, 1 + 10 + 1. For a hold of 120 another 108 bring the count
    // to 120 with the menu still open; the next frame must close it.
    Hold(0, cases[c].holdFrames - 12);
    EXPECT_TRUE(Menu.menuOpen) << "the hold ended early";
    EXPECT_EQ(F(car + kTurnSpeedZ), 0.0f);
    Hold(0);
    EXPECT_FALSE(Menu.menuOpen) << "the hold did not end";
    hostgame::LeaveCurrentVehicle();
    Hold(0);
  }
}

TEST_P(Teleport, MarkerOnAnAxisCountsAsNoMarker) {
  ChooseDestination(0);
  const float x = F(Player() + kPositionX);
  const float y = F(Player() + kPositionY);
  // One coordinate of exactly 0 is enough to refuse the marker, as in (0, 250), so a marker set
  // exactly on an axis cannot be used. A refusal leaves both the player's position and the open
  // menu as they were.
  const float refused[][2] = {{0.0f, 250.0f}, {-700.5f, 0.0f}, {0.0f, 0.0f}};
  for (const auto& marker : refused) {
    hostgame::PlaceMarker(marker[0], marker[1]);
    Press(PSP_CTRL_CROSS);
    ExpectAt(Player(), x, y);
    EXPECT_TRUE(Menu.menuOpen);
  }
  hostgame::PlaceMarker(-700.5f, -1100.25f);
  Press(PSP_CTRL_CROSS);
  ExpectAt(Player(), -700.5f, -1100.25f);
  EXPECT_FALSE(Menu.menuOpen);
}

INSTANTIATE_FOR_BOTH_BUILDS(Teleport);

}  // namespace
