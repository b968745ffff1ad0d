// One frame pass with construction mode on its settings screen, the menu
// closed: the common lines, the settings screen, the pending line rewritten
// in the cheat text, and the "New Construction" cheat's run (three released
// objects and the pending one), within the whole pass (GameRefs refresh with
// the pinning, the walk over all 502 slots, the end-of-frame step).
// Quote RunConstructionFrame's instructions per call under callgrind, and
// the parts' inclusive counts, against the console's frame budget of about
// 5.56 million cycles:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='RunConstructionFrame()'
//     --callgrind-out-file=construction.out bench/plugin/game/construction_bench   (one command line)
//   callgrind_annotate --inclusive=yes construction.out | grep -E 'RunConstructionFrame|ConstructionRow|UserCheatRow'
// and divide by the 300 iterations; --benchmark_filter=ConstructionOff gives
// the same pass with the mode off.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "core/font.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/root/module_entry.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/construction_active.h"
#include "game/construction_mode.h"
#include "hostgame/game.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_version.h"
#include "script/object_placement.h"
#include "script/user_cheats.h"

namespace {

constexpr int kGameStartFrames = 400;  // the stand-in game's threads and player are up
constexpr int kReleasedObjects = 3;

void FrameSteps() {
  QueryFrameBuffer();
  RefreshGameRefs();
  ClearPlacementOffset();
  BeginMenuFrame();
  WalkMenuSlots();
  EndMenuFrame();
}

// Not inlined, so that callgrind names it and collects in it alone.
__attribute__((noinline)) void RunConstructionFrame() { FrameSteps(); }

// The frames that bring the mode to its settings screen, not collected.
void SetUpFrame(int32_t pressed) {
  Pad.pressed = pressed;
  FrameSteps();
  Pad.pressed = 0;
}

class ConstructionFrame {
 public:
  explicit ConstructionFrame(bool on) : on_(on) {
    char folder[] = "/tmp/jxq-construction-bench-XXXXXX";
    stick_ = mkdtemp(folder);
    sim::BootOptions options;
    options.memoryStick = stick_.c_str();
    sim::Boot(options);
    hostgame::StartGame(1);
    sim::RunFrames(kGameStartFrames);
    InitGlobals();
    SetMenuColours();
    BuildFont();
    SetPage(kToolsPage, false);
    ResetLoopState();
    GameVersion = 1;
    GameGlobalPointer = hostgame::GameGlobalPointerValue();
    TranslateGameAddresses();
    SetUpFrame(0);  // the first frame takes the rows' start values
    Loop.firstFrame = false;
    Menu.menuOpen = false;
    if (!on) return;
    CheatSlots[kConstructionSlot] = 1;
    SetUpFrame(0);
    for (int object = 0; object <= kReleasedObjects; ++object) {
      SetUpFrame(PSP_CTRL_CIRCLE);  // create
      SetUpFrame(0);
      if (object < kReleasedObjects) SetUpFrame(PSP_CTRL_CIRCLE);  // release
    }
  }
  ~ConstructionFrame() {
    sim::Shutdown();
    std::filesystem::remove_all(stick_);
  }
  bool Ready() const {
    if (sim::Faulted()) return false;
    return on_ ? Construction.placed && UserCheatTable.constructionCheat == 0 : !ConstructionActive;
  }

 private:
  bool on_;
  std::string stick_;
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
