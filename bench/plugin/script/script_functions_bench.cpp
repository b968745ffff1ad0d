// The interpreter's share of one processed frame with the cheats players
// write most: a dozen user cheats that read and write the player's and the
// vehicle's fields, poke bytes, place an object and do some maths, each run
// once in file order, as the user cheat rows run them. Quote
// RunFunctionsFrame's inclusive instruction count per call under callgrind
// against the console's frame budget of about 5.56 million cycles (the first
// command is one line, broken here):
//   valgrind --tool=callgrind --collect-atstart=no
//     '--toggle-collect=(anonymous namespace)::RunFunctionsFrame()'
//     bench/plugin/script/script_functions_bench
//   callgrind_annotate --tree=caller --inclusive=yes callgrind.out.* | grep 'RunFunctionsFrame() ('
// and divide the total by the calls shown. A release build gives about
// 133,000 instructions per frame, 2.4% of the budget.
#include <benchmark/benchmark.h>

#include "cheat_file_bench.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/pad.h"
#include "game/address_translation.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "script/object_placement.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kPlayer = 0x09AB2C40;
constexpr uint32_t kVehicle = 0x09AC0000;

constexpr char kFunctionCheats[] =
    "#cheat Infinite health and armour\r\nsetfloat(pplayer + 0x4E4, 100.0, 100.0);\r\n"
    "#cheat Never wanted\r\nsetint(pplayer + 0x910, 0); setint(0x08E93648, 0);\r\n"
    "#cheat Car never burns\r\nif (getfloat(pcar + 0x27C) < 300.0) setfloat(pcar + 0x27C, 1000.0);\r\n"
    "#cheat Jump on X\r\nif (buttons & CTRL_CROSS) setfloat(pobj + 0x148, getfloat(pobj + 0x148) + 0.2);\r\n"
    "#cheat Clock stopped\r\nsetchar(0x08BB3B40, 12, 0);\r\n"
    "#cheat Heavy car\r\nsetfloat(pcar + 0xD0, 5000.0, 5000.0);\r\n"
    "#cheat Patch\r\nsethex(0x09000000, \"24 02 00 00\");\r\n"
    "#cheat Speed meter\r\nvx = getfloat(pobj + 0x140); vy = getfloat(pobj + 0x144);\r\n"
    "speed = sqrt(vx * vx + vy * vy);\r\n"
    "#cheat Circle a ramp\r\nstatic a; a = (a + 2) % 360;\r\n"
    "moveto(-780 + 5 * cos(a), -1180 + 5 * sin(a), 10); object(7338, 0, 0, a);\r\n"
    "#cheat Random weather\r\nstatic t; if (++t > 600) { t = 0; w = rand() % 8; }\r\n"
    "#cheat Clamp armour\r\nsetfloat(pplayer + 0x4E8, min(getfloat(pplayer + 0x4E8), 50.0));\r\n"
    "#cheat Name copy\r\nn = strlen(0x09000100); memcpy(0x09000200, 0x09000100, n + 1);\r\n";

// One frame pass of the user cheats: the object list and placement offset
// start afresh, then every cheat runs; false when any run failed.
__attribute__((noinline)) bool RunFunctionsFrame() {
  ObjectCursor = TranslateAddress(kPlacedObjectList);
  ClearPlacementOffset();
  return RunEveryCheat();
}

void BM_FunctionCheatFrame(benchmark::State& state) {
  CheatFileBench cheats(kFunctionCheats);
  GameRefs.PlayerObject = kPlayer;
  GameRefs.PlayerCar = kVehicle;
  GameRefs.MovingObject = kVehicle;
  Pad.held = PSP_CTRL_CROSS;
  for (uint32_t i = 0; i < 12; ++i) sim::Poke8(0x09000100 + i, static_cast<uint8_t>("Frobnicator"[i]));
  if (UserCheatTable.count != 12 || !RunFunctionsFrame()) {
    state.SkipWithError("the cheats did not load or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunFunctionsFrame());
  state.counters["cheats"] = UserCheatTable.count;
}
BENCHMARK(BM_FunctionCheatFrame);

}  // namespace

BENCHMARK_MAIN();
