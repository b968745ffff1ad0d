// The interpreter's share of one processed frame: a dozen typical user
// cheats, each run once, in file order, as the user cheat rows run them.
// Quote RunTypicalFrame's inclusive instruction count per call under
// callgrind against the console's frame budget of about 5.56 million cycles:
//   valgrind --tool=callgrind bench/plugin/script/script_bench --benchmark_filter=Typical
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep RunTypicalFrame
// RunChainFrame, the same way (--benchmark_filter=Chain), runs long chains
// of one operator and an else-if ladder, 30 links each.
#include <benchmark/benchmark.h>

#include <string>

#include "cheat_file_bench.h"
#include "core/kernel.h"
#include "core/pad.h"
#include "game/game_refs.h"
#include "script/user_cheats.h"

namespace {

// One cheat per header, of the kinds players write: counters, toggles on a
// button, timers, clamped values, object addresses, small loops.
constexpr char kTypicalCheats[] =
    "#cheat Frame counter\r\nstatic n; n++;\r\n"
    "#cheat Toggle with SELECT\r\nstatic on; if (pressed == CTRL_SELECT) on = !on;\r\n"
    "#cheat Speed while R is held\r\nstatic speed;\r\n"
    "if (buttons & CTRL_RTRIGGER) speed = speed * 1.05 + 0.01; else speed = 1.0;\r\n"
    "#cheat Health refill\r\nstatic h; h = h + 2.5; if (h > 100.0) h = 100.0;\r\n"
    "#cheat Once a second\r\nstatic t; t = (t + 1) % 60; tick = t == 0;\r\n"
    "#cheat Player fields\r\nhealth = pplayer + 0x4E4; armour = health + 4; wanted = pplayer + 0x910;\r\n"
    "#cheat Sum of squares\r\nsum = 0; for (i = 0; i < 8; i++) sum += i * i;\r\n"
    "#cheat Mode from triggers\r\n"
    "mode = buttons & CTRL_LTRIGGER ? 2 : (buttons & CTRL_RTRIGGER ? 1 : 0);\r\n"
    "#cheat Spin\r\nstatic a; a += 5; if (a >= 360) a -= 360; rad = a * PI / 180.0;\r\n"
    "#cheat Flags\r\nflags = 0; flags |= 1 << 3; flags &= ~2; flags ^= 0x10;\r\n"
    "#cheat Fly with R\r\n// hold R to rise\r\nstatic z;\r\n"
    "if (buttons == CTRL_RTRIGGER) { /* up */ z = z + 0.2; } else z = 0;\r\n"
    "#cheat Vehicle only\r\ncar = pcar; if (car) { velocity = car + 0x140; } else velocity = 0;\r\n";

// Not inlined, so that callgrind names it.
__attribute__((noinline)) bool RunTypicalFrame() { return RunEveryCheat(); }

void BM_TypicalCheatFrame(benchmark::State& state) {
  CheatFileBench cheats(kTypicalCheats);
  GameRefs.PlayerObject = 0x09100000;
  GameRefs.MovingObject = 0x09100000;
  Pad.held = PSP_CTRL_RTRIGGER;
  if (UserCheatTable.count != 12 || !RunTypicalFrame()) {
    state.SkipWithError("the typical cheats did not load or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunTypicalFrame());
  state.counters["cheats"] = UserCheatTable.count;
}
BENCHMARK(BM_TypicalCheatFrame);

// Chains that choose or add up values, 30 links each.
std::string ChainCheats() {
  std::string sum = "#cheat Sum of a table\r\nstatic t; t++; total = t";
  std::string ladder = "#cheat Value by mode\r\nstatic mode; mode = (mode + 7) % 31; ";
  std::string any = "#cheat Any of thirty\r\nstatic k; k = (k + 1) % 40; hit = k == 0";
  for (int i = 1; i < 30; ++i) {
    sum += " + t * " + std::to_string(i);
    ladder += (i > 1 ? "else if (mode == " : "if (mode == ") + std::to_string(i) + ") v = " + std::to_string(i * 3) + "; ";
    any += " || k == " + std::to_string(i);
  }
  return sum + ";\r\n" + ladder + "else v = 0;\r\n" + any + ";\r\n";
}

__attribute__((noinline)) bool RunChainFrame() { return RunEveryCheat(); }

void BM_LongChainFrame(benchmark::State& state) {
  CheatFileBench cheats(ChainCheats().c_str());
  if (UserCheatTable.count != 3 || !RunChainFrame()) {
    state.SkipWithError("the chain cheats did not load or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunChainFrame());
}
BENCHMARK(BM_LongChainFrame);

}  // namespace

BENCHMARK_MAIN();
