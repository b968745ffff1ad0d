/*
 * Takes a test from an empty cheat directory to rows read back off the screen. SetUp boots the
 * console and makes the directory, the test writes its cheat files, Start brings up game and
 * plug-in, and GoToUserCheats then moves by pad. The row readers all go through ScreenLine, which
 * decodes the screen at most once per frame.
 */
#include "cheat_page_console.h"

#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "hostgame/game.h"
#include "game/game_refs.h"
#include "game/game_version.h"

namespace {

constexpr int kAttachFrames = 2000;  // the game's boot, its threads, the player, the attach
constexpr int kLastBuiltinRow = 19;
constexpr int kFirstRowLine = 4;  // slot 200's line while the window starts there
constexpr int kStatusColumn = 3;
constexpr int kLabelColumn = 9;

}  // namespace

void CheatPage::SetUp() {
  BootedConsole::SetUp();
  stick = harness::Stick();
  std::filesystem::create_directories(std::filesystem::path(stick) / "cheats" / "jxq");
}

void CheatPage::WriteCheatFile(const std::string& name, const std::string& content) {
  std::ofstream(std::filesystem::path(stick) / "cheats" / "jxq" / name, std::ios::binary) << content;
}

void CheatPage::Start() {
  ASSERT_TRUE(harness::StartGame(GetParam()));
  harness::StartPlugin(harness::PluginStart::Thread);
  harness::RunUntilAttached(kAttachFrames);
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  ASSERT_FALSE(Loop.firstFrame) << "the plug-in did not attach";
  ASSERT_TRUE(Menu.menuOpen);
}

// Enters at row 19 by setting the selection directly, then runs one frame with no buttons held so
// that the DOWN after it counts as a new press. For slot 203 at most three more presses follow.
void CheatPage::GoToUserCheats(int slot) {
  Menu.selected = kLastBuiltinRow;
  Hold(0);
  Press(PSP_CTRL_DOWN);
  ASSERT_EQ(Menu.pageStart, kUserCheatsPage);
  // One DOWN a row, and no more: a page without the slot fails the test
  // here instead of pressing DOWN for ever.
  for (int presses = 0; Menu.selected < slot && presses < slot - kUserCheatsPage; ++presses) Press(PSP_CTRL_DOWN);
  ASSERT_EQ(Menu.selected, slot) << "the page has no row " << slot;
}

const sim::ScreenLine& CheatPage::ScreenLine(int line) {
  // The initial screenFrame of all ones makes the first call decode. Memory changed without
  // running a frame is not seen, and the returned reference shows new text after a later decode.
  if (screenFrame != sim::FrameCount()) {
    sim::ReadScreenText(&screen);
    screenFrame = sim::FrameCount();
  }
  return screen.lines[line];
}

std::string CheatPage::Status(int slot) {
  std::string text = Line(kFirstRowLine + slot - kUserCheatsPage);
  text.resize(kLabelColumn, ' ');
  return text.substr(kStatusColumn, kLabelColumn - kStatusColumn);
}

std::string CheatPage::Label(int slot) {
  std::string text = Line(kFirstRowLine + slot - kUserCheatsPage);
  text = text.size() > kLabelColumn ? text.substr(kLabelColumn) : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool CheatPage::GlyphDrawnAt(int x, int y, int code, uint32_t ink) {
  constexpr uint32_t kDisplay = 0x04178000;
  constexpr int kStride = 512;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      // Bit 0x80 is the leftmost column. Pixels the glyph leaves unlit are skipped, so the
      // background may be anything.
      if (!(sim::kScreenFont[code * 8 + row] & (0x80 >> column))) continue;
      const uint32_t pixel = sim::Peek32(kDisplay + static_cast<uint32_t>((y + row) * kStride + x + column) * 4);
      if ((pixel & 0xFFFFFF) != ink) return false;
    }
  }
  return true;
}

uint32_t CheatPage::At(uint32_t build1Address) const { return hostgame::BuildAddress(build1Address); }
