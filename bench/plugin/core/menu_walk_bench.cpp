// The menu's share of one processed frame: the slot walk over all 502 slots
// and the end-of-frame step, with the menu open (page 0 drawn into the
// display buffer) and closed (every handler still runs, nothing is drawn).
// Quote instruction counts under callgrind against the console's frame
// budget of about 5.56 million cycles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "core/font.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/root/module_entry.h"
#include "core/overlay.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_version.h"

namespace {

constexpr uint32_t kGlobalPointer = 0x08A1C5F0;
constexpr uint32_t kPlayer = 0x09100000;

uint32_t PlayerGetter(uint32_t) { return kPlayer; }
uint32_t VehicleGetter(uint32_t) { return 0; }

// A booted console with the plug-in's globals as after start-up and attach,
// run on the simulator's side without the worker thread.
class MenuFrame {
 public:
  MenuFrame() {
    char folder[] = "/tmp/jxq-menu-bench-XXXXXX";
    stick_ = mkdtemp(folder);
    sim::BootOptions options;
    options.memoryStick = stick_.c_str();
    sim::Boot(options);
    sim::RegisterRoutine(0x08960424, PlayerGetter);
    sim::RegisterRoutine(0x089602C8, VehicleGetter);
    InitGlobals();
    SetMenuColours();
    BuildFont();
    SetPage(kBuiltinCheatsPage, false);
    ResetLoopState();
    GameVersion = 1;
    GameGlobalPointer = kGlobalPointer;
    TranslateGameAddresses();
    RefreshGameRefs();
    QueryFrameBuffer();
    Run();  // the first frame takes the rows' start values
    Loop.firstFrame = false;
  }
  ~MenuFrame() {
    sim::Shutdown();
    std::filesystem::remove_all(stick_);
  }
  void Run() {
    BeginMenuFrame();
    WalkMenuSlots();
    EndMenuFrame();
  }

 private:
  std::string stick_;
};

void MenuOpen(benchmark::State& state) {
  MenuFrame frame;
  Menu.menuOpen = true;
  for (auto _ : state) frame.Run();
}
BENCHMARK(MenuOpen);

void MenuClosed(benchmark::State& state) {
  MenuFrame frame;
  Menu.menuOpen = false;
  for (auto _ : state) frame.Run();
}
BENCHMARK(MenuClosed);

}  // namespace

BENCHMARK_MAIN();
