// What the worker thread's frame pass costs when the user cheats of a file
// do as much work as they can: a built-in function called in a loop, ten
// and 297 cheats that each loop until their run's bound, statics in a
// branch not taken, and for comparison a file of ordinary cheats. Each case
// boots the console with the stand-in game and the plug-in's worker thread,
// switches every cheat of its file on, and runs kMeasuredFrames console
// frames after a warm-up. Under callgrind, collecting in FramePass() only,
// the counters are dumped after each measured frame, so every dump holds one
// frame pass's instructions (the command is one line, broken here):
//   valgrind --tool=callgrind --collect-atstart=no '--toggle-collect=FramePass()'
//     bench/plugin/script/script_frame_bench --benchmark_filter=/TenLoopingCheats/
// .ci/run.d/64-script-work-bound runs every case this way and checks the
// costliest frame of each against about two console frames.
#include <benchmark/benchmark.h>

#include <string>

#include "../core/frame_setups.h"
#include "cheat_file_bench.h"
#include "console/console.h"
#include "core/menu.h"
#include "sample_cheats.h"
#include "script/user_cheats.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

namespace {

constexpr int kMeasuredFrames = 6;

std::string Cheats(int count, const std::string& body) {
  std::string file;
  for (int n = 0; n < count; ++n) file += "#cheat Cheat " + std::to_string(n) + "\r\n" + body + "\r\n";
  return file;
}

struct FrameCase {
  const char* name;
  std::string cheats;
};

const FrameCase kCases[] = {
    {"PropagateLoop", Cheats(1, "s = 0x09000000; setfloat(s, 1.0); i = 1;"
                                "while (1) { selectobject(s); setint(s, i++); propagateobject(); }")},
    {"TenLoopingCheats", Cheats(10, "n = 0; for (;;) n++;")},
    {"ManyLoopingCheats", Cheats(kMaxUserCheats, "n = 0; for (;;) n++;")},
    // An ordinary loop near its run's bound, then one that loops until the
    // bound, five times: the frames the budget lets through are the
    // costliest. The first loop takes about 70,000 steps, the second's
    // 1770 passes just under 80,000, the most a run may do and succeed.
    {"OrdinaryThenLooping", Repeat("#cheat Count\r\nfor (i = 0; i < 2000; i++) ;\r\n"
                                   "#cheat Loop\r\nn = 0; for (;;) n++;\r\n", 5)},
    {"CounterThenLooping", Repeat("#cheat Count\r\nn = 0; for (i = 0; i < 1770; i++) n++;\r\n"
                                  "#cheat Loop\r\nn = 0; for (;;) n++;\r\n", 5)},
    // The same with the costliest kind of work a step stands for: a long
    // straight cheat just within its bound, then a loop of the same
    // statement until the bound.
    {"LongThenLooping", Repeat("#cheat Long\r\nx = 0;" + Repeat(" x = 1 + 2 * 3 - x; /* again */", 835) +
                                   "\r\n#cheat Loop\r\nwhile (1) x = 1 + 2 * 3 - x;\r\n", 5)},
    {"SkippedStatics", Cheats(10, "while (1) if (0) {" + Repeat(" static a;", 100) + " }")},
    {"OrdinaryCheats", std::string(kFunctionCheats) + kComputingCheats},
};

void BM_CheatFrame(benchmark::State& state, const FrameCase& c) {
  const FrameSetup setup = {c.name, false, kBuiltinCheatsPage, c.cheats.c_str(), nullptr, true};
  AttachedPlugin plugin(setup);
  if (!plugin.Ready()) {
    state.SkipWithError("the plug-in did not attach to the game");
    return;
  }
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    sim::RunFrames(1);
    CALLGRIND_DUMP_STATS;
  }
  state.counters["cheats"] = UserCheatTable.count;
}

const bool kRegistered = [] {
  for (const FrameCase& c : kCases) {
    benchmark::RegisterBenchmark((std::string("BM_CheatFrame/") + c.name).c_str(), BM_CheatFrame, c)
        ->Iterations(kMeasuredFrames);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
