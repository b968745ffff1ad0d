// One frame pass with construction mode on its settings screen, the menu
// closed: the common lines, the settings screen, the pending line rewritten
// in the cheat text, and the "New Construction" cheat's run (three released
// objects and the pending one), within the worker thread's whole FramePass
// (the pad, the GameRefs refresh with the pinning, the walk over all 502
// slots, the end-of-frame step).
// Quote RunConstructionFrame's instructions per call under callgrind, and
// the parts' inclusive counts, against the console's frame budget of about
// 5.56 million cycles:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*RunConstructionFrame*'
//     --callgrind-out-file=construction.out bench/plugin/game/construction_bench   (one command line)
//   callgrind_annotate --inclusive=yes construction.out | grep -E 'RunConstructionFrame|ConstructionRow|UserCheatRow'
// and divide by the 300 iterations; --benchmark_filter=ConstructionOff gives
// the same pass with the mode off.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "module/worker_thread.h"
#include "game/construction_mode.h"
#include "harness/harness.h"
#include "script/user_cheats.h"

namespace {

constexpr int kAttachFrames = 400;  // the stand-in game's threads and player are up, the plug-in attached
constexpr int kReleasedObjects = 3;

// Not inlined, so that callgrind names it and collects in it alone: the
// worker thread's own frame pass (module/worker_thread.h).
__attribute__((noinline)) void RunConstructionFrame() { FramePass(); }

// The frames that bring the mode to its settings screen, not collected: the
// buttons held on the console's pad, latched by a game frame, for one pass.
void SetUpFrame(uint32_t buttons) {
  sim::SetPad(buttons);
  sim::RunFrames(1);
  FramePass();
}

// A press: the button for one pass, then none for one, so that the next
// press is a new one.
void Press(uint32_t button) {
  SetUpFrame(button);
  SetUpFrame(0);
}

class ConstructionFrame {
 public:
  explicit ConstructionFrame(bool on) : on_(on) {
    if (!harness::Boot({.build = 1, .plugin = harness::PluginStart::Steps}) ||
        !harness::RunUntilAttached(kAttachFrames)) {
      return;
    }
    SetPage(kToolsPage, false);
    SetUpFrame(0);  // the first frame takes the rows' start values
    Loop.firstFrame = false;
    Menu.menuOpen = false;
    if (!on) return;
    CheatSlots[kConstructionSlot] = 1;
    SetUpFrame(0);
    for (int object = 0; object <= kReleasedObjects; ++object) {
      Press(PSP_CTRL_CIRCLE);  // create
      if (object < kReleasedObjects) Press(PSP_CTRL_CIRCLE);  // release
    }
  }
  ~ConstructionFrame() { harness::Shutdown(); }
  bool Ready() const {
    if (sim::Faulted()) return false;
    return on_ ? Construction.placed && UserCheatTable.constructionCheat == 0 : !ConstructionActive;
  }

 private:
  bool on_;
};

void RunFrames(benchmark::State& state, bool on) {
  ConstructionFrame frame(on);
  if (!frame.Ready()) {
    state.SkipWithError("construction mode did not reach its settings screen");
    return;
  }
  for (auto _ : state) RunConstructionFrame();
}

void ConstructionSettingsScreen(benchmark::State& state) { RunFrames(state, true); }
// The same pass with the mode off, to set the figures against.
void ConstructionOff(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(ConstructionSettingsScreen)->Iterations(300);
BENCHMARK(ConstructionOff)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
