// What the worst cheats cost before the run's work bound stops them, and
// what ordinary loops cost that stay within it. Each case is one cheat run
// once, as its row runs it every frame; quote RunLimitCase's inclusive
// instruction count per call under callgrind, one case at a time, against
// the console's frame budget of about 5.56 million cycles (the command is
// one line, broken here):
//   valgrind --tool=callgrind --collect-atstart=no
//     '--toggle-collect=(anonymous namespace)::RunLimitCase()'
//     bench/plugin/script/script_limit_bench --benchmark_filter='/Tight$'
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep RunLimitCase
// .ci/run.d/64-script-work-bound runs every case this way and checks them.
#include <benchmark/benchmark.h>

#include <string>

#include "cheat_file_bench.h"
#include "console/console.h"
#include "game/address_translation.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script/user_cheats.h"

namespace {

struct LimitCase {
  const char* name;
  std::string body;
  bool endsAtTheBound;  // false: an ordinary cheat that runs to its end
};

// Cheats written to do as much work as they can before the bound, one kind
// of work each, and ordinary loops that must stay within it.
const LimitCase kCases[] = {
    {"ThousandStatements", "while (1) {" + Repeat(" x = 1;", 1000) + " }", true},
    {"Tight", "while (1) ;", true},
    {"EmptyBlock", "for (;;) {}", true},
    {"Counter", "n = 0; for (;;) n++;", true},
    {"LongSum", "while (1) x = 1" + Repeat(" + 1", 34) + ";", true},
    {"DeepParentheses", "while (1) x = " + Repeat("(", 34) + "1" + Repeat(")", 34) + ";", true},
    {"LastOfManyVariables", "first = 0;" + Repeat(" v = 0;", 1) + [] {
       std::string s;
       for (int i = 0; i < 490; ++i) s += " v" + std::to_string(i) + " = 0;";
       return s;
     }() + " while (1) first = first;", true},
    {"SkippedBlock", "while (1) if (0) {" + Repeat(" x = 1;", 1000) + " }", true},
    {"Blanks", "while (1) {" + std::string(20000, ' ') + "}", true},
    {"Conditional", "while (1) x = 1 ? 2 : 3;", true},
    {"HexText", "while (1) sethex(0x09000000, \"" + Repeat("41 ", 300) + "\");", true},
    {"FunctionCalls", "while (1) x = sqrt(2.0) + abs(-1);", true},
    {"ManyArguments", "while (1) setint(0x09000000" + Repeat(", 1", 60) + ");", true},
    {"MemorySet", "while (1) memset(0x09000000, 65, 0x10000);", true},
    {"HugeMemorySet", "memset(0x08800000, 65, 0x1000000);", true},
    {"LongString", "memset(0x09000000, 65, 0x8000); while (1) n = strlen(0x09000000);", true},
    {"StringCompare", "memset(0x09000000, 65, 0x8000); memset(0x09400000, 65, 0x8000);"
                      "while (1) n = strcmp(0x09000000, 0x09400000);", true},
    {"StringSearch", "memset(0x09000000, 65, 0x8000); while (1) n = strrchr(0x09000000, 66);", true},
    {"StringCopy", "memset(0x09000000, 65, 0x8000); while (1) strcpy(0x09400000, 0x09000000);", true},
    {"MemoryCopy", "while (1) memcpy(0x09400000, 0x09000000, 0x10000);", true},
    {"MemoryCompare", "while (1) n = memcmp(0x09400000, 0x09000000, 0x10000);", true},
    {"Extremes", "while (1) x = min(1" + Repeat(", 2", 60) + ") + max(3" + Repeat(", 2.5", 60) + ");", true},
    {"Angles", "while (1) x = sin(30) + cos(60) + tan(45) + fabs(-1.5) + int(2.5) + sgn(-3) + rand();", true},
    {"Getters", "while (1) x = getint(0x09000000) + getfloat(0x09000004) + getshort(0x09000008) + getchar(0x0900000A);",
     true},
    {"PropagateLoop", "s = 0x09000000; setfloat(s, 1.0); i = 1;"
                      "while (1) { selectobject(s); setint(s, i++); propagateobject(); }", true},
    {"PlaceObjects", "while (1) object(5, 0, 0, 0);", true},
    {"SelectObjects", "while (1) selectobject(0x09000000);", true},
    {"Statics", "while (1) static a;", true},
    {"SkippedJumps", "while (1) if (0) {" + Repeat(" breakcontinue;", 100) + " }", true},
    {"SkippedStatics", "while (1) if (0) {" + Repeat(" static a;", 100) + " }", true},
    {"StaticsOfManyVariables", [] {
       std::string s;
       for (int i = 0; i < 499; ++i) s += " static v" + std::to_string(i) + ";";
       return s + " while (1) static v0;";
     }(), true},
    {"LongStraightCheat", "x = 0;" + Repeat(" x = 1 + 2 * 3 - x;", 6000), true},
    {"LongCommentedCheat", "x = 0;" + Repeat(" x = 1 + 2 * 3 - x; /* again */", 5000), true},
    {"OrdinaryLongCheat", "x = 0;" + Repeat(" x = 1 + 2 * 3 - x; /* again */", 835), false},
    {"OrdinaryCount", "for (i = 0; i < 2000; i++) ;", false},
    {"OrdinaryCounter", "n = 0; for (i = 0; i < 1500; i++) n++;", false},
    {"OrdinaryLongCounter", "n = 0; for (i = 0; i < 1770; i++) n++;", false},
    {"OrdinarySquares", "sum = 0; for (i = 0; i < 900; i++) sum += i * i;", false},
    {"OrdinaryBlock", "a = 0; for (i = 0; i < 500; i++) { a = a + 1; if (a > 100) a = 0; }", false},
    {"OrdinaryMemory", "for (i = 0; i < 300; i++) setint(0x09000000 + i * 4, i);", false},
};

// Not inlined, so that callgrind names it.
__attribute__((noinline)) bool RunLimitCase() { return RunScript(CheatText + UserCheatTable.cheats[0].bodyStart, 0); }

void BM_LimitCase(benchmark::State& state, const LimitCase& c) {
  const std::string file = "#cheat " + std::string(c.name) + "\r\n" + c.body + "\r\n";
  CheatFileBench cheats(file.c_str());
  GameRefs.PlayerObject = 0x09100000;
  GameRefs.MovingObject = 0x09100000;
  ObjectCursor = TranslateAddress(kPlacedObjectList);
  for (auto _ : state) {
    const bool ok = RunLimitCase();
    if (ok == c.endsAtTheBound || (!ok && std::string(ScriptErrorText).rfind("too many steps, limit reached", 0) != 0)) {
      state.SkipWithError(ScriptErrorText[0] ? ScriptErrorText : "the cheat ran to its end");
      return;
    }
  }
  state.counters["steps"] = ScriptRun.steps;
}

int RegisterCases() {
  for (const LimitCase& c : kCases) {
    benchmark::RegisterBenchmark((std::string("BM_LimitCase/") + c.name).c_str(), BM_LimitCase, c)->Iterations(1);
  }
  return 0;
}
const int registered = RegisterCases();

}  // namespace

BENCHMARK_MAIN();
