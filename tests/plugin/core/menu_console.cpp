/*
 * Boots the simulated console with just enough of a game for the plug-in to attach to, then lets
 * tests look at the picture. SetUp registers the threads, getters and frame painter before it
 * starts the plug-in, then runs frames until the menu has settled. HighlightedRow and SavePng read
 * the result back from the screen.
 */
#include "menu_console.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "console/console.h"
#include "core/overlay.h"
#include "screen_reader.h"

namespace {

constexpr uint32_t kGlobalPointer = 0x08A1C5F0;
constexpr uint32_t kPlayer = 0x09100000;
constexpr uint32_t kThreadmainEntry = 0x08936880;  // build 1
constexpr uint32_t kPlayerGetter = 0x08960424;
constexpr uint32_t kVehicleGetter = 0x089602C8;
constexpr int kFramesToSettle = 30;  // start-up, attach and the first processed frames

// A call with any other gp raises a fault, which SetUp's last assertion reports if it happens
// while settling.
uint32_t PlayerGetter(uint32_t gp) {
  if (gp != kGlobalPointer) sim::RaiseFault("player getter called without the game's global pointer");
  return kPlayer;
}

// Answers 0, so the plug-in is given no vehicle object.
uint32_t VehicleGetter(uint32_t gp) {
  if (gp != kGlobalPointer) sim::RaiseFault("vehicle getter called without the game's global pointer");
  return 0;
}

// The game redraws its whole picture every frame, so the overlay's text of
// the frame before is gone.
void PaintPicture() {
  const uint32_t size = kDisplayRowBytes * kDisplayHeight;
  uint8_t* pixels = sim::MemoryAt(kGameDisplayBuffer, size);
  for (uint32_t i = 0; i < size; i += 4) std::memcpy(pixels + i, &kPicture, 4);
}

}  // namespace

// stick is set before PrepareStick because overrides build their paths from it, and their files
// must exist before the plug-in starts.
void MenuConsole::SetUp() {
  BootedConsole::SetUp();
  stick = harness::Stick();
  PrepareStick();
  const int mainThread =
      sim::AddGameThread({"threadmain", 0x800040FF, kThreadmainEntry, 0x20000, kGlobalPointer, 32});
  sim::AddGameThread({"mix sound thread", 0x800040FF, 0x08937000, 0x8000, kGlobalPointer, 16});
  sim::SetGameMainThread(mainThread);
  sim::RegisterRoutine(kPlayerGetter, PlayerGetter);
  sim::RegisterRoutine(kVehicleGetter, VehicleGetter);
  sim::SetGameFrame(PaintPicture);
  harness::StartPlugin(harness::PluginStart::Thread);
  sim::RunFrames(kFramesToSettle);
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
}

int MenuConsole::HighlightedRow() {
  for (int row = 0; row < 20; ++row) {
    // The bar reaches past the labels, so its far end is always free of text.
    if (CellAt(ColumnX(45), LineY(4 + row)).background == kSelectedRowBackground) return row;
  }
  return -1;
}

// Returns an empty string when the file cannot be opened.
std::string MenuConsole::SavePng(const std::string& name) {
  std::filesystem::path folder = std::filesystem::path(JXQ_TEST_OUTPUT_DIR) / "snapshots";
  std::filesystem::create_directories(folder);
  std::string path = (folder / (name + ".png")).string();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, sim::kScreenWidth, sim::kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(sim::kScreenWidth * 3);
  for (int y = 0; y < sim::kScreenHeight; ++y) {
    for (int x = 0; x < sim::kScreenWidth; ++x) {
      // Lines in the buffer start kDisplayStride pixels apart, whatever the visible width, and a
      // pixel takes 4 bytes.
      uint32_t pixel = sim::Peek32(kGameDisplayBuffer + static_cast<uint32_t>(x + kDisplayStride * y) * 4);
      row[x * 3] = pixel & 0xFF;  // red is the low byte
      // A pixel of 0xC8FF00 becomes the bytes 00, FF, C8; its top byte is dropped.
      row[x * 3 + 1] = (pixel >> 8) & 0xFF;
      row[x * 3 + 2] = (pixel >> 16) & 0xFF;
    }
    png_write_row(png, row.data());
  }
  // libpng writes through file, so the image is finished before the file is closed.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return path;
}
