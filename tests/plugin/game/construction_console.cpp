/*
 * Works construction mode through the menu and pad, and reads back both copies of the cheat text,
 * the plug-in's in memory and the file on the stick. The file is written before the start, so it
 * is in place when the plug-in comes up.
 */
#include "construction_console.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "game/construction_mode.h"
#include "hostgame/game.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kGameDisplay = 0x04178000;
constexpr int kStride = 512;
constexpr int kScreenWidth = 480;

}  // namespace

void ConstructionConsole::StartWithFile(const std::string& text) {
  WriteCheatFile("cheats.txt", text);
  Start();
}

void ConstructionConsole::ToggleMode() {
  if (!Menu.menuOpen) ToggleMenu();
  SetPage(kToolsPage, false);
  Menu.selected = kConstructionSlot;
  Hold(0);
  Press(PSP_CTRL_CROSS);
}

// Expects the mode to be off: the row is a toggle, so a second call would switch it off and fail.
void ConstructionConsole::SwitchOn() {
  ToggleMode();
  ASSERT_TRUE(CheatSlots[kConstructionSlot]);
  ToggleMenu();
  ASSERT_FALSE(Menu.menuOpen);
}

void ConstructionConsole::Circle() { Press(PSP_CTRL_CIRCLE); }

void ConstructionConsole::ToggleMenu() { Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP); }

std::string ConstructionConsole::FileText() {
  // Binary mode keeps every \r\n as stored; a file that cannot be opened reads as empty.
  std::ifstream file(std::filesystem::path(stick) / "cheats" / "jxq" / "cheats.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ConstructionConsole::MemoryText() { return CheatText != nullptr ? CheatText : ""; }

uint32_t ConstructionConsole::Player() { return hostgame::PlayerAddress(); }
float ConstructionConsole::F(uint32_t address) { return sim::PeekFloat(address); }
void ConstructionConsole::SetF(uint32_t address, float value) { sim::PokeFloat(address, value); }

int ConstructionConsole::HighlightPixels(int line) {
  int count = 0;
  const int top = 1 + 9 * line;
  for (int y = top; y < top + 8; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      count += (sim::Peek32(kGameDisplay + static_cast<uint32_t>(x + kStride * y) * 4) & 0xFFFFFF) == kHighlightColour;
    }
  }
  return count;
}
