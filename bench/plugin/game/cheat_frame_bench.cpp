// The plug-in's pass over one processed frame with every row of page 0
// enabled and the player driving: the GameRefs refresh with the cheats'
// PhysicsStep (boost and hover under CROSS), the walk over all 502 slots and
// the end-of-frame step, with the menu open (page 0 drawn) and closed.
// Quote RunCheatFrame's inclusive instruction count per call under
// callgrind against the console's frame budget of about 5.56 million cycles:
//   valgrind --tool=callgrind bench/plugin/game/cheat_bench --benchmark_filter=MenuOpen
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep RunCheatFrame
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
#include "game/builtin_rows.h"
#include "game/car_states.h"
#include "game/cheat_state.h"
#include "hostgame/game.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_version.h"

namespace {

constexpr int kGameStartFrames = 400;  // the stand-in game's threads and player are up

// Not inlined, so that callgrind names it.
__attribute__((noinline)) void RunCheatFrame() {
  QueryFrameBuffer();
  RefreshGameRefs();
  BeginMenuFrame();
  WalkMenuSlots();
  EndMenuFrame();
}

// The stand-in game with the player in a car, and the plug-in's globals as
// after start-up and attach, run on the simulator's side without the worker
// thread and without further game frames.
class CheatFrame {
 public:
  explicit CheatFrame(bool menuOpen) {
    char folder[] = "/tmp/jxq-cheat-bench-XXXXXX";
    stick_ = mkdtemp(folder);
    sim::BootOptions options;
    options.memoryStick = stick_.c_str();
    sim::Boot(options);
    hostgame::StartGame(1);
    sim::RunFrames(kGameStartFrames);
    hostgame::EnterNearestVehicle();
    sim::RunFrames(1);
    InitGlobals();
    SetMenuColours();
    BuildFont();
    SetPage(kBuiltinCheatsPage, false);
    ResetLoopState();
    GameVersion = 1;
    GameGlobalPointer = hostgame::GameGlobalPointerValue();
    TranslateGameAddresses();
    RunCheatFrame();  // the first frame takes the rows' start values
    Loop.firstFrame = false;
    for (int slot = 0; slot < kPageRows; ++slot) CheatSlots[slot] = 1;
    SlotSettings[kCarStateSlot] = kAlwaysOnFire;
    SetSettingFloat(kRocketBoostSlot, 2.0f);
    PlayerCheats.gravityFactor = 1.5f;
    PlayerCheats.walkingSpeed = 1.5f;
    Menu.menuOpen = menuOpen;
    Pad.held = Pad.gameButtons = PSP_CTRL_CROSS;
    Pad.analogXFraction = 0.25f;
  }
  ~CheatFrame() {
    sim::Shutdown();
    std::filesystem::remove_all(stick_);
  }

 private:
  std::string stick_;
};

void MenuOpen(benchmark::State& state) {
  CheatFrame frame(true);
  for (auto _ : state) RunCheatFrame();
}
BENCHMARK(MenuOpen);

void MenuClosed(benchmark::State& state) {
  CheatFrame frame(false);
  for (auto _ : state) RunCheatFrame();
}
BENCHMARK(MenuClosed);

}  // namespace

BENCHMARK_MAIN();
