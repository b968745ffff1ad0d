// One pass of the worker thread's frame loop over the stand-in game, with the
// built-in cheats at their start values and no user cheat file: the plug-in's
// fixed cost per displayed frame, with the menu closed and open.
//
// Each iteration runs one console frame: the game's frame, then the worker
// thread's pass (FramePass, core/root/worker_thread.h).
// bench/plugin/core/measure-callgrind counts the instructions of FramePass
// alone (the simulator's own work and the game's frame left out) and divides
// by the passes run, to be set against the console's frame budget of about
// 5.56 million cycles.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "harness/harness.h"

namespace {

constexpr int kAttachFrames = 400;  // the game's threads and player, the attach, the first frame

// The console with the stand-in game and the plug-in's worker thread, as
// the firmware loader starts it, attached and past its first frame.
class AttachedPlugin {
 public:
  explicit AttachedPlugin(bool menuOpen) {
    attached_ = harness::Boot({.build = 1, .plugin = harness::PluginStart::Thread}) &&
                harness::RunUntilAttached(kAttachFrames);
    framesBefore_ = 1;
    if (!menuOpen) {
      sim::SetPad(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
      sim::RunFrames(1);
      sim::SetPad(0);
      sim::RunFrames(1);
      framesBefore_ += 2;
    }
  }
  ~AttachedPlugin() { harness::Shutdown(); }
  bool Ready(bool menuOpen) const { return attached_ && Menu.menuOpen == menuOpen && !sim::Faulted(); }
  // Frame passes the plug-in ran after attaching, before the measured ones.
  int FramesBefore() const { return framesBefore_; }

 private:
  bool attached_ = false;
  int framesBefore_ = 0;
};

void RunPasses(benchmark::State& state, bool menuOpen) {
  AttachedPlugin plugin(menuOpen);
  if (!plugin.Ready(menuOpen)) {
    state.SkipWithError("the plug-in did not attach to the game");
    return;
  }
  for (auto _ : state) sim::RunFrames(1);
  state.counters["frames"] = static_cast<double>(state.iterations() + plugin.FramesBefore());
}

void FramePassMenuClosed(benchmark::State& state) { RunPasses(state, false); }
void FramePassMenuOpen(benchmark::State& state) { RunPasses(state, true); }

BENCHMARK(FramePassMenuClosed)->Iterations(300);
BENCHMARK(FramePassMenuOpen)->Iterations(300);

}  // namespace
