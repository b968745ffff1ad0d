// The plug-in's pass over one processed frame with every row of page 0
// enabled and the player driving: the worker thread's FramePass, with the
// game's presence, the frame buffer, the pad, the GameRefs refresh with the
// cheats' PhysicsStep (boost and hover under CROSS), the walk over all 502
// slots and the end-of-frame step, with the menu open (page 0 drawn) and
// closed.
// Quote RunCheatFrame's inclusive instruction count per call under
// callgrind against the console's frame budget of about 5.56 million cycles:
//   valgrind --tool=callgrind bench/plugin/game/cheat_bench --benchmark_filter=MenuOpen
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep RunCheatFrame
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "module/worker_thread.h"
#include "game/builtin_rows.h"
#include "game/car_states.h"
#include "game/cheat_state.h"
#include "game/game_refs.h"
#include "harness/harness.h"
#include "hostgame/game.h"

namespace {

constexpr int kAttachFrames = 400;  // the stand-in game's threads and player are up, the plug-in attached
constexpr uint8_t kStickQuarterRight = 180;  // the stick a quarter of the way right (0.25)

// Not inlined, so that callgrind names it: the worker thread's own frame
// pass (module/worker_thread.h).
__attribute__((noinline)) void RunCheatFrame() { FramePass(); }

// The stand-in game with the player in a car, and the plug-in started and
// attached by the worker thread's own steps, run on the simulator's side
// without the thread and without further game frames.
class CheatFrame {
 public:
  explicit CheatFrame(bool menuOpen) {
    if (!harness::Boot({.build = 1, .plugin = harness::PluginStart::Steps}) ||
        !harness::RunUntilAttached(kAttachFrames)) {
      return;
    }
    hostgame::EnterNearestVehicle();
    // CROSS held and the stick pushed right: the boost and the hover push,
    // and the car steers. The first pass takes the rows' start values and
    // the press, so later passes see CROSS held, not pressed again.
    sim::SetPad(PSP_CTRL_CROSS, kStickQuarterRight, 128);
    sim::RunFrames(1);
    RunCheatFrame();
    for (int slot = 0; slot < kPageRows; ++slot) CheatSlots[slot] = 1;
    SlotSettings[kCarStateSlot] = kAlwaysOnFire;
    SetSettingFloat(kRocketBoostSlot, 2.0f);
    PlayerCheats.gravityFactor = 1.5f;
    PlayerCheats.walkingSpeed = 1.5f;
    Menu.menuOpen = menuOpen;
    ready_ = GameRefs.PlayerCar != 0 && !sim::Faulted();
  }
  ~CheatFrame() { harness::Shutdown(); }
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
};

void MenuOpen(benchmark::State& state) {
  CheatFrame frame(true);
  if (!frame.Ready()) state.SkipWithError("the plug-in did not attach with the player in a car");
  for (auto _ : state) RunCheatFrame();
}
BENCHMARK(MenuOpen);

void MenuClosed(benchmark::State& state) {
  CheatFrame frame(false);
  if (!frame.Ready()) state.SkipWithError("the plug-in did not attach with the player in a car");
  for (auto _ : state) RunCheatFrame();
}
BENCHMARK(MenuClosed);

}  // namespace

BENCHMARK_MAIN();
