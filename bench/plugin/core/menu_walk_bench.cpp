// The menu's share of one processed frame: the slot walk over all 502 slots
// and the end-of-frame step, with the menu open (page 0 drawn into the
// display buffer) and closed (every handler still runs, nothing is drawn).
// Quote instruction counts under callgrind against the console's frame
// budget of about 5.56 million cycles.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_version.h"
#include "harness/harness.h"

namespace {

constexpr uint32_t kGlobalPointer = 0x08A1C5F0;
constexpr uint32_t kPlayer = 0x09100000;

uint32_t PlayerGetter(uint32_t) { return kPlayer; }
uint32_t VehicleGetter(uint32_t) { return 0; }

// A booted console with the plug-in's globals as after the worker thread's
// start-up and attach, run on the simulator's side without the thread, over
// a game that is only its two getters.
class MenuFrame {
 public:
  MenuFrame() {
    harness::Boot({.plugin = harness::PluginStart::Steps});
    sim::RegisterRoutine(0x08960424, PlayerGetter);
    sim::RegisterRoutine(0x089602C8, VehicleGetter);
    GameVersion = 1;
    GameGlobalPointer = kGlobalPointer;
    TranslateGameAddresses();
    RefreshGameRefs();
    QueryFrameBuffer();
    Run();  // the first frame takes the rows' start values
    Loop.firstFrame = false;
  }
  ~MenuFrame() { harness::Shutdown(); }
  void Run() {
    BeginMenuFrame();
    WalkMenuSlots();
    EndMenuFrame();
  }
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
