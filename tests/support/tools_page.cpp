/*
 * Attaches the plug-in, puts the menu on a tools page row and reads back what it draws, as decoded
 * text, as single pixels or as a hash of the picture. Select sets the menu state directly instead
 * of pressing buttons. Line and LineColour share one decoded screen, renewed when the frame count
 * has changed.
 */
#include "tools_page.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "harness/harness.h"

namespace {

constexpr int kAttachFrames = 2000;  // the game's boot, its threads, the player, the attach
constexpr uint32_t kDisplay = 0x04178000;
constexpr int kStride = 512;

}  // namespace

void ToolsPage::Start(int slot) {
  harness::StartPlugin(harness::PluginStart::Thread);
  harness::RunUntilAttached(kAttachFrames);
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  ASSERT_FALSE(Loop.firstFrame) << "the plug-in did not attach";
  Select(slot);
}

void ToolsPage::Select(int slot) {
  SetPage(kToolsPage, false);
  Menu.selected = slot;
  // The menu needs a frame to act on the new page and row; until then the screen shows the old
  // ones.
  Hold(0);
}

bool ToolsPage::RunUntilLine(int line, const std::string& text, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (Line(line) == text) return true;
    sim::RunFrames(1);
  }
  // The loop looks before each frame, so this last look covers the screen after the final one.
  // With maxFrames 0 only the current screen is checked.
  return Line(line) == text;
}

std::string ToolsPage::Line(int line) {
  if (screenFrame != sim::FrameCount()) {
    sim::ReadScreenText(&screen);
    screenFrame = sim::FrameCount();
  }
  return screen.lines[line].text;
}

uint32_t ToolsPage::LineColour(int line) {
  // Called only to bring the decoded screen up to date before the colour is taken from it.
  Line(line);
  return screen.lines[line].colour;
}

bool ToolsPage::TextDrawnAt(int x, int y, const std::string& text, uint32_t ink) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Going through unsigned char keeps codes from 0x80 up from becoming negative font indexes.
    const int code = static_cast<unsigned char>(text[i]);
    const int left = x + 8 * static_cast<int>(i);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool lit = sim::kScreenFont[code * 8 + row] & (0x80 >> column);
        const uint32_t pixel = sim::Peek32(kDisplay + static_cast<uint32_t>((y + row) * kStride + left + column) * 4);
        // The next cell's shadow may darken a lit pixel of the last column.
        if (lit && (pixel & 0xFFFFFF) != ink && !(column == 7 && (pixel & 0xFFFFFF) == 0)) return false;
        // Unlit pixels must differ from the ink, so a solid block of ink does not pass as text.
        if (!lit && (pixel & 0xFFFFFF) == ink) return false;
      }
    }
  }
  return true;
}

void ToolsPage::WriteStickFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(stick) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string, just like an empty one; StickFileExists tells the two
// apart.
std::string ToolsPage::ReadStickFile(const std::string& name) {
  std::ifstream file(std::filesystem::path(stick) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool ToolsPage::StickFileExists(const std::string& name) {
  return std::filesystem::exists(std::filesystem::path(stick) / name);
}

int ToolsPage::MainThread() { return LookForGameThreads().mainThread; }

uint64_t ToolsPage::PictureFingerprint() {
  uint64_t hash = 14695981039346656037ull;
  const uint8_t* bytes = sim::MemoryAt(kDisplay, kStride * 272 * 4);
  // Hashes whole rows of 512 pixels, so changes right of the 480 visible ones count too. Without
  // host memory the starting value comes back.
  for (uint32_t i = 0; bytes != nullptr && i < kStride * 272 * 4; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}
