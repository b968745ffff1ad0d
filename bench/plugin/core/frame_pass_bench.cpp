// One pass of the worker thread's frame loop over the stand-in game: the
// plug-in's cost per displayed frame, in each frame of frame_setups.h.
//
// Each iteration runs one console frame: the game's frame, then the worker
// thread's pass (FramePass, module/worker_thread.h). The callgrind
// counters are zeroed after the attach and the warm-up frames, so
// bench/plugin/core/measure-callgrind counts the instructions of FramePass
// alone in the measured frames (the simulator's own work and the game's
// frame left out) and divides by their number, to be set against the
// console's frame budget of about 5.56 million cycles.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "frame_setups.h"
#include "script/user_cheats.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#endif

namespace {

constexpr int kMeasuredFrames = 200;

void RunPasses(benchmark::State& state, const FrameSetup* setup) {
  AttachedPlugin plugin(*setup);
  if (!plugin.Ready()) {
    state.SkipWithError("the plug-in did not attach to the game");
    return;
  }
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) sim::RunFrames(1);
  state.counters["frames"] = static_cast<double>(state.iterations());
  state.counters["cheats"] = UserCheatTable.count;
}

const bool kRegistered = [] {
  for (int i = 0; i < kFrameSetupCount; i++) {
    benchmark::RegisterBenchmark(kFrameSetups[i].name, RunPasses, &kFrameSetups[i])->Iterations(kMeasuredFrames);
  }
  return true;
}();

}  // namespace
