// One pass of the worker thread's frame loop over the stand-in game, with the
// built-in cheats at their start values and no user cheat file: the plug-in's
// fixed cost per displayed frame, with the menu closed and open.
//
// Each iteration runs one console frame: the game's frame, then the worker
// thread's pass. bench/plugin/core/measure-callgrind counts the instructions of the
// pass's steps alone (the simulator's own work and the game's frame left
// out) and divides by the frames processed, to be set against the console's
// frame budget of about 5.56 million cycles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/root/module_entry.h"
#include "hostgame/game.h"

namespace {

class AttachedPlugin {
 public:
  explicit AttachedPlugin(bool menuOpen) {
    char folder[] = "/tmp/jxq-frame-bench-XXXXXX";
    stick_ = mkdtemp(folder);
    sim::BootOptions options;
    options.memoryStick = stick_.c_str();
    sim::Boot(options);
    hostgame::StartGame(1);
    module_start(0, nullptr);
    for (int frame = 0; frame < 400 && !Menu.menuOpen; frame++) sim::RunFrames(1);
    if (!menuOpen) {
      sim::SetPad(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
      sim::RunFrames(1);
      sim::SetPad(0);
      sim::RunFrames(1);
      framesBefore_ = 2;
    }
  }
  ~AttachedPlugin() {
    sim::Shutdown();
    std::filesystem::remove_all(stick_);
  }
  bool Ready(bool menuOpen) const { return Menu.menuOpen == menuOpen && !sim::Faulted(); }
  // Frames the plug-in processed after attaching, before the measured ones.
  int FramesBefore() const { return framesBefore_; }

 private:
  std::string stick_;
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
