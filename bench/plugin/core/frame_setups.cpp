/*
 * Turns a row of the setup table into a running console: the cheat file goes onto the stick during
 * the boot, then page, cheat switches and menu are set once the plug-in has attached. Warm-up
 * frames follow, and the state reached is compared with the one asked for, which decides Ready.
 */
#include "frame_setups.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "../script/sample_cheats.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "harness/harness.h"
#include "script/user_cheats.h"

// The last two rows differ only in the computing cheats, 20 cheats against 12, so their difference
// gives the cost of those eight.
const FrameSetup kFrameSetups[] = {
    {"FramePassMenuClosed", false, kBuiltinCheatsPage, nullptr, nullptr, false},
    {"FramePassMenuOpen", true, kBuiltinCheatsPage, nullptr, nullptr, false},
    {"FramePassToolsPage", true, kToolsPage, nullptr, nullptr, false},
    {"FramePassCheatsPageOn", true, kUserCheatsPage, kFunctionCheats, kComputingCheats, true},
    {"FramePassCheatsPageOff", true, kUserCheatsPage, kFunctionCheats, kComputingCheats, false},
    {"FramePassMenuClosedCheatsOn", false, kBuiltinCheatsPage, kFunctionCheats, kComputingCheats, true},
    {"FramePassMenuClosedFunctionCheats", false, kBuiltinCheatsPage, kFunctionCheats, nullptr, true},
};
const int kFrameSetupCount = sizeof kFrameSetups / sizeof kFrameSetups[0];

namespace {

constexpr int kAttachFrames = 400;  // the game's threads and player, the attach, the first frame
constexpr int kWarmUpFrames = 8;

// The setup being booted, for the harness's stick preparation.
const FrameSetup* booting = nullptr;

// The harness passes only the stick folder and the error text, so the setup arrives through
// booting, which is set just for the duration of the boot.
bool WriteCheatFile(const std::string& stick, std::string* error) {
  return WriteFrameSetupCheats(*booting, stick, error);
}

}  // namespace

bool WriteFrameSetupCheats(const FrameSetup& setup, const std::string& stick, std::string* error) {
  if (setup.cheats == nullptr) return true;
  const std::filesystem::path folder = std::filesystem::path(stick) / "cheats/jxq";
  std::error_code made;
  // The error code only keeps this from throwing; a folder that could not be made shows up as a
  // failed fopen.
  std::filesystem::create_directories(folder, made);
  std::FILE* file = std::fopen((folder / "cheats.txt").c_str(), "wb");
  bool written = file != nullptr && std::fputs(setup.cheats, file) >= 0;
  if (written && setup.moreCheats != nullptr) written = std::fputs(setup.moreCheats, file) >= 0;
  // Buffered text may reach the disk only at the close, so a failing fclose counts as a failed
  // write.
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written) *error = "cannot write the user cheat file";
  return written;
}

AttachedPlugin::AttachedPlugin(const FrameSetup& setup) {
  booting = &setup;
  const bool attached = harness::Boot({.build = 1, .plugin = harness::PluginStart::Thread, .prepareStick = WriteCheatFile}) &&
                        harness::RunUntilAttached(kAttachFrames);
  booting = nullptr;
  if (!attached) return;
  if (setup.page != kBuiltinCheatsPage) SetPage(setup.page, false);
  if (setup.cheatsOn) {
    for (int n = 0; n < UserCheatTable.count; n++) CheatSlots[kFirstUserCheatSlot + n] = 1;
  }
  // Setups with an open menu press nothing, as the menu is expected to be open after the attach.
  // The others hold L and UP for one frame, then let go so the warm-up runs without buttons.
  if (!setup.menuOpen) {
    sim::SetPad(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
    sim::RunFrames(1);
    sim::SetPad(0);
  }
  sim::RunFrames(kWarmUpFrames);
  // Catches a page or menu change that did not take effect, so a benchmark never measures the
  // wrong state.
  ready_ = Menu.menuOpen == setup.menuOpen && Menu.pageStart == setup.page && !sim::Faulted();
}

AttachedPlugin::~AttachedPlugin() { harness::Shutdown(); }
