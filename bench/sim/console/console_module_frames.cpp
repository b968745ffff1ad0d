// The console's own figures: the emulated processor's instructions per frame
// of the console module (the file the installer ships), for the frames the
// host benchmarks measure under callgrind (bench/plugin/core's frame setups),
// one screenshot, and one Standard and one Large video frame. The module is
// booted through the firmware loader and driven from outside only, by the
// pad, as a player would: the screen tells where the menu stands.
// Usage: console_module_frames MODULE_FILE [FRAMES]
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "../../plugin/core/frame_setups.h"
#include "console/console.h"
#include "console/screen_text.h"
#include "core/kernel.h"
#include "harness/harness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAttachFrames = 2000;
constexpr int kWarmUpFrames = 8;
constexpr int kMaxRowPresses = 40;
constexpr uint32_t kHighlightColour = 0x5C00A2;  // the selected row's bar (red 162, blue 92)
constexpr char kTitle[] = "Frobnicator v2.3";

const FrameSetup* booting = nullptr;  // the setup whose cheat file the stick gets

bool WriteCheatFile(const std::string& stick, std::string* error) {
  return booting == nullptr || WriteFrameSetupCheats(*booting, stick, error);
}

int CheatCount(const FrameSetup& setup) {
  int count = 0;
  for (const char* text : {setup.cheats, setup.moreCheats}) {
    for (const char* at = text; at != nullptr && (at = std::strstr(at, "#cheat")) != nullptr; at += 6) count++;
  }
  return count;
}

void Press(uint32_t buttons) {
  sim::SetPad(buttons);
  sim::RunFrames(1);
  sim::SetPad(0);
  sim::RunFrames(1);
}

// Whether a line of the screen shows the text; with selectedOnly, the line
// of the selected row, which sits on the highlight bar.
bool ScreenShows(const char* text, bool selectedOnly = false) {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  for (int line = 0; line < sim::kScreenLines; line++) {
    const char* at = std::strstr(screen.lines[line].text, text);
    if (at == nullptr) continue;
    const int column = static_cast<int>(at - screen.lines[line].text);
    if (!selectedOnly || sim::ReadScreenCell(8 + 8 * column, 1 + 9 * line).background == kHighlightColour) return true;
  }
  return false;
}

// DOWN until the selected row shows the text; false when it never does.
bool SelectRow(const char* text) {
  for (int presses = 0; presses <= kMaxRowPresses; presses++) {
    if (ScreenShows(text, true)) return true;
    Press(PSP_CTRL_DOWN);
  }
  return false;
}

// Boots the module with the setup's cheat file and runs until the menu shows.
bool BootAttached(const std::string& module, const FrameSetup* setup) {
  booting = setup;
  harness::BootPlan plan{.build = 1, .plugin = harness::PluginStart::Stick, .prepareStick = WriteCheatFile};
  plan.moduleFile = module;
  std::string error;
  const bool booted = harness::Boot(plan, &error);
  booting = nullptr;
  if (!booted) {
    std::fprintf(stderr, "console_module_frames: %s\n", error.c_str());
    return false;
  }
  for (int frame = 0; frame < kAttachFrames && !sim::Faulted(); frame++) {
    sim::RunFrames(1);
    if (ScreenShows(kTitle)) return true;
  }
  return false;
}

// Puts the attached plug-in into the setup's state through the pad.
bool EnterSetup(const FrameSetup& setup) {
  if (setup.page != 0 || setup.cheatsOn) {
    if (!SelectRow("Go to Cheat Maker")) return false;
  }
  if (setup.cheatsOn) {
    const int cheats = CheatCount(setup);
    Press(PSP_CTRL_DOWN);  // the file row
    for (int n = 0; n < cheats; n++) {
      Press(PSP_CTRL_DOWN);
      Press(PSP_CTRL_CROSS);
    }
    for (int n = 0; n <= cheats; n++) Press(PSP_CTRL_UP);
    if (!ScreenShows("Go to Cheat Maker", true)) return false;
  }
  if (setup.page == 100) {
    Press(PSP_CTRL_CROSS);
    if (!ScreenShows("Hex Editor")) return false;
  }
  if (!setup.menuOpen) Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  sim::RunFrames(kWarmUpFrames);
  return !sim::Faulted() && ScreenShows(kTitle) == setup.menuOpen;
}

uint64_t Count(int frames) {
  const uint64_t before = sim::EmulatedInstructions();
  sim::RunFrames(frames);
  return (sim::EmulatedInstructions() - before) / frames;
}

// The largest single frame's count over `frames` frames.
uint64_t LargestFrame(int frames) {
  uint64_t largest = 0;
  for (int i = 0; i < frames && !sim::Faulted(); i++) {
    const uint64_t before = sim::EmulatedInstructions();
    sim::RunFrames(1);
    largest = std::max(largest, sim::EmulatedInstructions() - before);
  }
  return largest;
}

bool Report(const char* name, bool ok, uint64_t instructions, const char* per) {
  if (!ok) {
    std::printf("%-36s  could not be reached%s%s\n", name, sim::Faulted() ? ": " : "",
                sim::Faulted() ? sim::FaultReport() : "");
    return false;
  }
  std::printf("%-36s  %12llu  %s\n", name, static_cast<unsigned long long>(instructions), per);
  return true;
}

// The size of a file the plug-in wrote anywhere on the stick (its folders'
// letter case is the stick's business), 0 when there is none.
uintmax_t PictureSize(const char* name) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(harness::Stick(), ec)) {
    if (strcasecmp(entry.path().filename().c_str(), name) == 0) return entry.file_size(ec);
  }
  return 0;
}

bool MeasureScreenshot(const std::string& module) {
  bool ok = BootAttached(module, nullptr) && SelectRow("Screenshot");
  uint64_t total = 0;
  if (ok) {
    Press(PSP_CTRL_CROSS);  // "Ready? "
    const uint64_t before = sim::EmulatedInstructions();
    Press(PSP_CTRL_CROSS);
    for (int frame = 0; frame < 600 && !ScreenShows(kTitle); frame++) sim::RunFrames(1);
    total = sim::EmulatedInstructions() - before;
    ok = !sim::Faulted() && PictureSize("screen1.bmp") == 54 + 480 * 272 * 3;
  }
  harness::Shutdown();
  return Report("Screenshot", ok, total, "emulated instructions, the whole screenshot");
}

bool MeasureVideo(const std::string& module, bool large, int frames) {
  bool ok = BootAttached(module, nullptr) && SelectRow("Video Recorder");
  uint64_t largest = 0;
  if (ok) {
    Press(large ? PSP_CTRL_RIGHT : PSP_CTRL_LEFT);
    Press(PSP_CTRL_CROSS);
    Press(PSP_CTRL_CROSS);
    largest = LargestFrame(frames);
    ok = !sim::Faulted() && !ScreenShows(kTitle);
  }
  harness::Shutdown();
  return Report(large ? "Video frame, Large" : "Video frame, Standard", ok, largest,
                "emulated instructions, the frame that takes the picture");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: console_module_frames MODULE_FILE [FRAMES]\n");
    return 2;
  }
  const std::string module = argv[1];
  const int frames = argc == 3 ? std::atoi(argv[2]) : 20;
  if (frames < 1) {
    std::fprintf(stderr, "console_module_frames: FRAMES must be at least 1\n");
    return 2;
  }
  std::printf("%-36s  %12s\n", "frame", "instructions");
  bool all = true;
  for (int i = 0; i < kFrameSetupCount; i++) {
    const FrameSetup& setup = kFrameSetups[i];
    const bool ok = BootAttached(module, &setup) && EnterSetup(setup);
    const uint64_t perFrame = ok ? Count(frames) : 0;
    all = Report(setup.name, ok, perFrame, "emulated instructions per frame") && all;
    harness::Shutdown();
  }
  all = MeasureScreenshot(module) && all;
  all = MeasureVideo(module, false, 60) && all;
  all = MeasureVideo(module, true, 60) && all;
  return all ? 0 : 1;
}
