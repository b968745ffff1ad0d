/*
 * Boots the console with the plug-in on its own thread, waits until it has attached with its menu
 * open, and then gives tests steps that hold pad buttons and reads of game memory. Text checks go
 * through one decoded copy of the screen, kept for the current frame, from which lines, status
 * columns and labels are cut.
 */
#include "cheat_scenario.h"

#include <cstring>
#include <filesystem>

#include "console/console.h"
#include "console/screen_text.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "hostgame/game.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "game/game_version.h"

namespace {

constexpr int kAttachFrames = 2000;  // the game's boot, its threads, the player, the attach
constexpr uint32_t kGravityHighInstruction = 0x08A67690;
constexpr uint32_t kGravityLowInstruction = 0x08A67694;

}  // namespace

void CheatScenario::SetUp() {
  plan.build = Build();
  plan.plugin = harness::PluginStart::Thread;
  BootedConsole::SetUp();
  stick = harness::Stick();
  harness::RunUntilAttached(kAttachFrames);
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  ASSERT_EQ(GameVersion, Build());
  ASSERT_FALSE(Loop.firstFrame) << "the plug-in did not attach";
  ASSERT_TRUE(Menu.menuOpen);
}

uint32_t CheatScenario::At(uint32_t build1Address) const { return hostgame::BuildAddress(build1Address); }

// Writes the selection straight into the menu state, then runs with no button held so that the
// plug-in takes it up.
void CheatScenario::Select(int slot) {
  Menu.selected = slot;
  Hold(0);
}

// The same presses open and close the menu, so calling this with the menu already closed opens it
// and fails the assertion.
void CheatScenario::CloseMenu() {
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  Hold(0);
  ASSERT_FALSE(Menu.menuOpen);
}

void CheatScenario::OpenMenu() {
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  Hold(0);
  ASSERT_TRUE(Menu.menuOpen);
}

bool CheatScenario::ScreenShows(const std::string& text) {
  for (const sim::ScreenLine& line : Screen().lines) {
    if (std::string(line.text).find(text) != std::string::npos) return true;
  }
  return false;
}

int CheatScenario::PixelsOfColour(uint32_t colour) {
  constexpr uint32_t kGameDisplay = 0x04178000;
  constexpr int kStride = 512;
  int count = 0;
  for (int y = 0; y < sim::kScreenHeight; ++y) {
    // Rows lie 512 pixels of four bytes apart, so row 1 starts at 0x04178800. The top byte is
    // masked off, so a colour given with a nonzero top byte never matches.
    for (int x = 0; x < sim::kScreenWidth; ++x) {
      count += (sim::Peek32(kGameDisplay + static_cast<uint32_t>(x + kStride * y) * 4) & 0xFFFFFF) == colour;
    }
  }
  return count;
}

// Decoding the screen is slow; it is done once per frame shown.
const sim::ScreenText& CheatScenario::Screen() {
  if (screenFrame != sim::FrameCount()) {
    sim::ReadScreenText(&screen);
    screenFrame = sim::FrameCount();
  }
  return screen;
}

std::string CheatScenario::Line(int line) { return Screen().lines[line].text; }

// Padding to nine characters keeps substr in range on short rows: "abc" gives six spaces.
std::string CheatScenario::Status(int slot) {
  std::string text = RowText(slot);
  text.resize(9, ' ');
  return text.substr(3, 6);
}

std::string CheatScenario::Label(int slot) {
  std::string text = RowText(slot);
  // Cutting at column 51 can leave spaces at the end again, hence the second trim.
  text = text.size() > 9 ? text.substr(9, 42) : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Takes the first slot with the model; a zero address ends the search, which then records a
// failure and returns 0.
uint32_t CheatScenario::Drive(int16_t model) {
  for (int slot = 0;; ++slot) {
    const uint32_t vehicle = hostgame::VehicleAddress(slot);
    if (vehicle == 0) {
      ADD_FAILURE() << "no vehicle of model " << model;
      return 0;
    }
    if (static_cast<int16_t>(sim::Peek16(vehicle + kVehicleModel)) != model) continue;
    // Stand beside it, so that it is the nearest one.
    const uint32_t player = Player();
    for (uint32_t axis = 0; axis < 2; ++axis) {
      SetF(player + kPositionX + 4 * axis, F(vehicle + kPositionX + 4 * axis) + 0.5f);
    }
    EXPECT_TRUE(hostgame::EnterNearestVehicle());
    Hold(0);
    EXPECT_EQ(Car(), vehicle);
    return vehicle;
  }
}

uint32_t CheatScenario::Player() { return hostgame::PlayerAddress(); }
uint32_t CheatScenario::Car() { return hostgame::PlayerVehicleAddress(); }
float CheatScenario::F(uint32_t address) { return sim::PeekFloat(address); }
void CheatScenario::SetF(uint32_t address, float value) { sim::PokeFloat(address, value); }

float CheatScenario::GameGravity() {
  // Each instruction carries half of the float in its low 16 bits: halves 0x3F80 and 0x0000 give
  // 1.0.
  const uint32_t bits = (sim::Peek32(At(kGravityHighInstruction)) & 0xFFFF) << 16 |
                        (sim::Peek32(At(kGravityLowInstruction)) & 0xFFFF);
  float gravity;
  std::memcpy(&gravity, &bits, sizeof gravity);
  return gravity;
}
