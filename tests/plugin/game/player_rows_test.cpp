// The player rows of page 0 over the stand-in game, in both builds: what the
// rows show, what they hold in the game's memory, and what the game does
// with it.
#include <gtest/gtest.h>

#include <cstring>

#include "cheat_scenario.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "game/builtin_rows.h"
#include "hostgame/game.h"
#include "game/game_objects.h"

namespace {

// Use these addresses only through At(), as the tests below do, and not directly in a sim call.
constexpr uint32_t kMaxHealth = 0x08BDE600;
constexpr uint32_t kWantedLevel = 0x08E93648;
constexpr uint32_t kClockHour = 0x08BB3B40;
constexpr uint32_t kClockMinute = 0x08BB3B41;
constexpr uint32_t kRhinoModel = 0x08989AE4;
constexpr uint32_t kTrashmasterModel = 0x08989B00;
constexpr uint32_t kModelInfoTable = 0x09386A4C;

class PlayerRows : public CheatScenario {
 protected:
  // Model records are 28 bytes each and the table starts at model 170, so 246 is read at offset
  // (246 - 170) * 28 = 2128. The name stands at the start of the record, and reading it here
  // avoids fixed names in the expected labels.
  std::string ModelNameInGame(int model) {
    return reinterpret_cast<const char*>(sim::MemoryAt(At(kModelInfoTable) + (model - 170) * 28, 28));
  }
  // Walks the vehicle slots until the first address of 0, and counts a slot only when its word at
  // 0x2F0 is not 0. The spawn test compares the count before and after, so vehicles of the model
  // that already stand about do no harm.
  int VehiclesOfModel(int model) {
    int count = 0;
    for (int slot = 0; hostgame::VehicleAddress(slot) != 0; ++slot) {
      const uint32_t vehicle = hostgame::VehicleAddress(slot);
      if (sim::Peek32(vehicle + 0x2F0) != 0 && static_cast<int16_t>(sim::Peek16(vehicle + kVehicleModel)) == model) {
        ++count;
      }
    }
    return count;
  }
};

struct RowLook {
  int slot;
  const char* status;  // the six status columns
  const char* label;   // what the row shows from column 9
};

TEST_P(PlayerRows, StartUpShowsEveryRowWithItsDefaults) {
  const std::string rhino = "Rhino Cheat Spawns: 246 " + ModelNameInGame(246);
  const std::string trash = "Trashmaster Cheat Spawns: 241 " + ModelNameInGame(241);
  const RowLook rows[] = {
      {0, "   ON ", "Infinite Health and Armor"},
      {1, "   ON ", "Wanted Level: 0 stars"},
      {2, "  OFF ", "Time: 10:30"},
      {4, "      ", rhino.c_str()},
      {5, "      ", trash.c_str()},
      {6, "  OFF ", "Display Coordinates"},
      {7, "      ", "Teleport: 101 Bayshore Ave Safehouse"},
      {8, "      ", "Step Through Wall"},
      {9, "   ON ", "Super Jump"},
      {12, "      ", "Gravity: 1.0g"},
      {13, "      ", "Walking Speed: 1.0"},
      {14, "  OFF ", "Automatic Flip Over"},
      {15, "   ON ", "Never Fall Off Your Bike"},
      {16, "   ON ", "Your Car Is: Indestructible"},
      {17, "  OFF ", "Heavy Vehicle"},
      {18, "      ", "Rocket Boost: 0"},
      {19, "  OFF ", "Hover Cars"},
  };
  for (const RowLook& row : rows) {
    EXPECT_EQ(Status(row.slot), row.status) << "slot " << row.slot;
    EXPECT_EQ(Label(row.slot), row.label) << "slot " << row.slot;
  }
  EXPECT_EQ(RowText(3), "");
  for (int slot = 0; slot < 20; ++slot) {
    // The comparison runs over all 20 slots, so a row missing from this list must be 0; that
    // includes rows with a blank status, such as Gravity.
    const bool onAtStart = slot == 0 || slot == 1 || slot == 9 || slot == 15 || slot == 16;
    EXPECT_EQ(CheatSlots[slot] != 0, onAtStart) << "slot " << slot;
  }
}

TEST_P(PlayerRows, InfiniteHealthRefillsHealthAndArmourToTheGamesMaximum) {
  // Two different maxima, 150 for health and 120 in the next byte for armour, would show up a row
  // that mixed the two or used one fixed value.
  sim::Poke8(At(kMaxHealth), 150);
  sim::Poke8(At(kMaxHealth + 1), 120);
  SetF(Player() + kPlayerHealth, 12.0f);
  Hold(0);
  EXPECT_EQ(F(Player() + kPlayerHealth), 150.0f);
  EXPECT_EQ(F(Player() + kPlayerArmour), 120.0f);
  EXPECT_EQ(F(Player() + kPlayerHealthRefillWord), 2.0f);
}

TEST_P(PlayerRows, WantedLevelIsHeldAndShownSingularOnlyAtOne) {
  sim::Poke32(Player() + kPlayerWantedLevel, 3);  // the game raises it: the row holds it at 0
  Hold(0, 2);
  EXPECT_EQ(sim::Peek32(At(kWantedLevel)), 0u);
  Select(kWantedLevelSlot);
  struct Shown {
    int presses;  // RIGHT presses from the level before
    const char* text;
  };
  // Seven RIGHT presses in all, 1 + 1 + 5, end at six stars, so the last one must change nothing.
  // The seven LEFT presses afterwards likewise overshoot by one and stop at 0.
  const Shown shown[] = {{1, "Wanted Level: 1 star"}, {1, "Wanted Level: 2 stars"}, {5, "Wanted Level: 6 stars"}};
  for (const Shown& step : shown) {
    for (int i = 0; i < step.presses; ++i) Press(PSP_CTRL_RIGHT);
    EXPECT_EQ(Label(kWantedLevelSlot), step.text);
  }
  EXPECT_EQ(sim::Peek32(Player() + kPlayerWantedLevel), 6u);
  for (int i = 0; i < 7; ++i) Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Label(kWantedLevelSlot), "Wanted Level: 0 stars");
}

TEST_P(PlayerRows, TimeWrapsAroundMidnightAndHoldsTheHourWhileMinutesRun) {
  sim::Poke8(At(kClockHour), 0);
  sim::Poke8(At(kClockMinute), 58);
  Select(kTimeSlot);
  Press(PSP_CTRL_LEFT);  // switches the row on at 23:58
  EXPECT_EQ(CheatSlots[kTimeSlot], 1);
  EXPECT_EQ(sim::Peek8(At(kClockHour)), 23);
  // The minutes are read back from the game because its clock may move on during the press.
  EXPECT_EQ(Label(kTimeSlot), "Time: 23:" + std::to_string(sim::Peek8(At(kClockMinute))));
  Hold(0, 150);  // two and a half game minutes: past the full hour
  EXPECT_EQ(sim::Peek8(At(kClockHour)), 23);
  // 58 plus two and a half minutes passes the hour and gives 0 or 1, which shows that the minutes
  // ran on while the hour stayed at 23.
  EXPECT_LE(sim::Peek8(At(kClockMinute)), 1);
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(sim::Peek8(At(kClockHour)), 0);
  // The hour is padded with a blank to two places and the minute with a zero; the literal 0 works
  // here because the minute is still below 10.
  EXPECT_EQ(Label(kTimeSlot), "Time:  0:0" + std::to_string(sim::Peek8(At(kClockMinute))));
}

TEST_P(PlayerRows, SpawnRowsSkipTheModelsNoCheatCanSpawn) {
  Select(kRhinoSpawnSlot);
  SlotSettings[kRhinoSpawnSlot] = 184;
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(SlotSettings[kRhinoSpawnSlot], 186);
  EXPECT_EQ(sim::Peek16(At(kRhinoModel)), 186);
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(SlotSettings[kRhinoSpawnSlot], 184);
  SlotSettings[kRhinoSpawnSlot] = 170;
  Press(PSP_CTRL_LEFT);  // the first model is the lower end
  EXPECT_EQ(SlotSettings[kRhinoSpawnSlot], 170);
  SlotSettings[kRhinoSpawnSlot] = 279;
  Press(PSP_CTRL_RIGHT);  // and 279 the upper one
  EXPECT_EQ(SlotSettings[kRhinoSpawnSlot], 279);
  EXPECT_EQ(Label(kRhinoSpawnSlot), "Rhino Cheat Spawns: 279 " + ModelNameInGame(279));
  EXPECT_EQ(CheatSlots[kRhinoSpawnSlot], 1);  // coloured as enabled while it is not the game's own
}

struct SpawnCase {
  int slot;
  uint32_t modelWord;
  uint32_t button;
};

TEST_P(PlayerRows, SpawnOnlyWhenTheSpawnButtonAloneBecomesHeld) {
  const SpawnCase cases[] = {{kRhinoSpawnSlot, kRhinoModel, PSP_CTRL_RTRIGGER},
                             {kTrashmasterSpawnSlot, kTrashmasterModel, PSP_CTRL_TRIANGLE}};
  for (const SpawnCase& c : cases) {
    Select(c.slot);
    SlotSettings[c.slot] = 199;
    Hold(0);
    // The row must have put the chosen model into the game's word first; otherwise the counts
    // below would be about some other vehicle.
    ASSERT_EQ(sim::Peek16(At(c.modelWord)), 199);
    const int before = VehiclesOfModel(199);
    // L is already down when the spawn button joins it, so that button does become held, but in
    // company.
    Hold(PSP_CTRL_LTRIGGER);
    Hold(PSP_CTRL_LTRIGGER | c.button, 3);  // not alone: nothing
    Hold(0, 3);
    EXPECT_EQ(VehiclesOfModel(199), before) << "slot " << c.slot;
    Press(c.button);
    Hold(0);
    EXPECT_EQ(VehiclesOfModel(199), before + 1) << "slot " << c.slot;
    EXPECT_EQ(sim::Peek8(At(0x08BDE6B9)), 0) << "the game took the sequence";
  }
}

TEST_P(PlayerRows, ReverseGravityOnlyWhileUpIsHeld) {
  Select(kGravitySlot);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Label(kGravitySlot), "Gravity: 1.0g   up=reverse");
  EXPECT_EQ(CheatSlots[kGravitySlot], 1);
  CloseMenu();
  EXPECT_FLOAT_EQ(GameGravity(), 0.008f);
  Hold(PSP_CTRL_UP, 3);
  EXPECT_FLOAT_EQ(GameGravity(), -0.008f);
  Hold(0);
  EXPECT_FLOAT_EQ(GameGravity(), 0.008f);
}

TEST_P(PlayerRows, PlayerFallsSlowerAtHalfGravity) {
  Select(kGravitySlot);
  for (int i = 0; i < 5; ++i) Press(PSP_CTRL_LEFT);
  // Five steps of 0.1 bring 1.0 down to 0.5, and the game's 0.008 becomes 0.5 * 0.008 = 0.004.
  EXPECT_EQ(Label(kGravitySlot), "Gravity: 0.5g");
  EXPECT_FLOAT_EQ(GameGravity(), 0.004f);
  const float ground = F(Player() + kPositionZ);
  SetF(Player() + kPositionZ, ground + 8.0f);
  int halfGravity = 0;
  // Counts frames until the player is back on the ground. The limit of 200 ends the loop if the
  // player never lands, and the 0.001 allows for rounding.
  while (F(Player() + kPositionZ) > ground + 0.001f && halfGravity < 200) {
    Hold(0);
    ++halfGravity;
  }
  for (int i = 0; i < 5; ++i) Press(PSP_CTRL_RIGHT);
  EXPECT_FLOAT_EQ(GameGravity(), 0.008f);
  SetF(Player() + kPositionZ, ground + 8.0f);
  int fullGravity = 0;
  while (F(Player() + kPositionZ) > ground + 0.001f && fullGravity < 200) {
    Hold(0);
    ++fullGravity;
  }
  // The time to fall a height goes with 1 / sqrt(gravity).
  EXPECT_NEAR(static_cast<double>(halfGravity) / fullGravity, 1.414, 0.06);
}

TEST_P(PlayerRows, CoordinateLineFollowsTheMenuAndStaysOutOfRecordings) {
  CheatSlots[kCoordinatesSlot] = 1;
  SetF(Player() + kPositionX, -806.5f);
  Hold(0);
  const std::string open = Line(1);
  EXPECT_EQ(open.rfind("(-806.50, ", 0), 0u) << open;
  EXPECT_NE(open.find(")  fps 59"), std::string::npos) << open;
  CloseMenu();
  EXPECT_EQ(Line(0).rfind("(-806.50, ", 0), 0u) << Line(0);
  Loop.videoRecording = true;
  Hold(0);
  EXPECT_EQ(Line(0), "");
  // The flag is global and has to be cleared again, or the line for the speed check would stay
  // empty.
  Loop.videoRecording = false;
  Drive(176);
  Hold(PSP_CTRL_CROSS, 30);
  EXPECT_NE(Line(0).find(" speed "), std::string::npos) << Line(0);
}

TEST_P(PlayerRows, StepThroughWallMovesForwardAndUp) {
  Select(kStepThroughWallSlot);
  EXPECT_TRUE(ScreenShows(" X = Step forward   SQUARE = Step up 2.0m"));
  const float x = F(Player() + kPositionX);
  const float y = F(Player() + kPositionY);
  const float forwardX = F(Player() + kForwardAxis);
  const float forwardY = F(Player() + kForwardAxis + 4);
  Press(PSP_CTRL_CROSS);
  EXPECT_NEAR(F(Player() + kPositionX), x + forwardX, 0.2f);
  EXPECT_NEAR(F(Player() + kPositionY), y + forwardY, 0.2f);
  Press(PSP_CTRL_RIGHT);
  EXPECT_TRUE(ScreenShows("SQUARE = Step up 2.1m"));
  const float z = F(Player() + kPositionZ);
  // A single frame, so the height is read before a fall can take much of the 2.1 away.
  Hold(PSP_CTRL_SQUARE);
  EXPECT_NEAR(F(Player() + kPositionZ), z + 2.1f, 0.05f);
}

TEST_P(PlayerRows, SuperJumpRisesWhileSquareIsHeld) {
  CloseMenu();
  const float ground = F(Player() + kPositionZ);
  Hold(PSP_CTRL_SQUARE, 60);
  EXPECT_GT(F(Player() + kPositionZ), ground + 2.0f);
  // The counter-check: with the row off, 400 frames let the player come down, and the same 60
  // frames of SQUARE must then leave the player on the ground.
  CheatSlots[kSuperJumpSlot] = 0;
  Hold(0, 400);
  EXPECT_NEAR(F(Player() + kPositionZ), ground, 0.01f);
  Hold(PSP_CTRL_SQUARE, 60);
  EXPECT_NEAR(F(Player() + kPositionZ), ground, 0.01f);
}

TEST_P(PlayerRows, WalkingSpeedMakesThePlayerCoverMoreGround) {
  CloseMenu();
  const float y0 = F(Player() + kPositionY);
  Hold(PSP_CTRL_UP, 30);
  const float normal = F(Player() + kPositionY) - y0;
  EXPECT_GT(normal, 1.0f);
  OpenMenu();
  Select(kWalkingSpeedSlot);
  Press(PSP_CTRL_RIGHT);
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Label(kWalkingSpeedSlot), "Walking Speed: 2.0");
  EXPECT_EQ(CheatSlots[kWalkingSpeedSlot], 1);
  CloseMenu();
  const float y1 = F(Player() + kPositionY);
  Hold(PSP_CTRL_UP, 30);
  // Both walks last 30 frames, so the ratio of distances is the ratio of mean speeds. It is
  // expected between 1.73 and 1.93, not at the full 2.0.
  EXPECT_NEAR((F(Player() + kPositionY) - y1) / normal, 1.83f, 0.1f);
}

INSTANTIATE_FOR_BOTH_BUILDS(PlayerRows);

}  // namespace
