// The interpreter's share of one processed frame with the cheats players
// write most: a dozen user cheats that read and write the player's and the
// vehicle's fields, poke bytes, place an object and do some maths, each run
// once in file order, as the user cheat rows run them; and each of them
// alone. bench/plugin/script/measure-callgrind gives the instructions per
// run under callgrind, to be set against the console's frame budget of
// about 5.56 million cycles (a release build: about 141,000 for the dozen,
// 2.5% of the budget).
#include <benchmark/benchmark.h>

#include "cheat_file_bench.h"
#include "sample_cheats.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/pad.h"
#include "game/address_translation.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "script/object_placement.h"
#include "script/script_run.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kPlayer = 0x09AB2C40;
constexpr uint32_t kVehicle = 0x09AC0000;
// Measured runs; one more precedes them, as a check.
constexpr int kRuns = 200;

// One frame pass of the user cheats: the object list and placement offset
// start afresh, then every cheat runs; false when any run failed.
__attribute__((noinline)) bool RunFunctionsFrame() {
  ObjectCursor = TranslateAddress(kPlacedObjectList);
  ClearPlacementOffset();
  return RunEveryCheat();
}

// One cheat of the dozen alone: what it costs in a frame.
__attribute__((noinline)) bool RunOneCheat(int n) {
  ObjectCursor = TranslateAddress(kPlacedObjectList);
  ClearPlacementOffset();
  const uint32_t body = UserCheatTable.cheats[n].bodyStart;
  return RunScript(CheatText + body, body);
}

// The game's objects as the cheats expect them, CROSS held, and a name in
// memory for the string cheat.
void SetUpGame() {
  GameRefs.PlayerObject = kPlayer;
  GameRefs.PlayerCar = kVehicle;
  GameRefs.MovingObject = kVehicle;
  Pad.held = PSP_CTRL_CROSS;
  for (uint32_t i = 0; i < 12; ++i) sim::Poke8(0x09000100 + i, static_cast<uint8_t>("Frobnicator"[i]));
}

void BM_FunctionCheatFrame(benchmark::State& state) {
  CheatFileBench cheats(kFunctionCheats);
  SetUpGame();
  if (UserCheatTable.count != kFunctionCheatCount || !RunFunctionsFrame()) {
    state.SkipWithError("the cheats did not load or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunFunctionsFrame());
  state.counters["cheats"] = UserCheatTable.count;
}
BENCHMARK(BM_FunctionCheatFrame)->Iterations(kRuns);

void BM_FunctionCheat(benchmark::State& state) {
  CheatFileBench cheats(kFunctionCheats);
  SetUpGame();
  const int n = static_cast<int>(state.range(0));
  if (UserCheatTable.count != kFunctionCheatCount || !RunOneCheat(n)) {
    state.SkipWithError("the cheat did not load or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunOneCheat(n));
}
BENCHMARK(BM_FunctionCheat)->DenseRange(0, kFunctionCheatCount - 1)->Iterations(kRuns);

}  // namespace

BENCHMARK_MAIN();
