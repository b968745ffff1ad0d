// Drawing text into the game's display buffer: what one printed character
// costs. The glyphs come from precomputed offset lists, so the cost follows
// the lit pixels (two stores each) plus the per-character step.
// bench/plugin/core/measure-callgrind gives the instructions per character.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/font.h"
#include "core/overlay.h"
#include "harness/harness.h"

namespace {

// A menu row as the slot walk prints it: status, label and value.
constexpr char kRow[] = "   ON Infinite Health and Armor    Gravity: 1.0g  12:30";

class TextScreen {
 public:
  TextScreen() {
    harness::Boot(harness::BootPlan());
    InitOverlay();
    BuildFont();
    QueryFrameBuffer();
  }
  ~TextScreen() { harness::Shutdown(); }
};

void PrintRows(benchmark::State& state, bool fill) {
  TextScreen screen;
  Overlay.fill = fill;
  Overlay.background = 0x5C00A2;
  for (auto _ : state) {
    SetCursorCell(0, 4);
    benchmark::DoNotOptimize(Print(kRow));
  }
  state.counters["characters"] = static_cast<double>(state.iterations() * static_cast<int64_t>(std::strlen(kRow)));
}

void TextRow(benchmark::State& state) { PrintRows(state, false); }
// The selected row: every cell is cleared to the highlight colour first.
void TextRowFilled(benchmark::State& state) { PrintRows(state, true); }

BENCHMARK(TextRow)->Iterations(2000);
BENCHMARK(TextRowFilled)->Iterations(2000);

}  // namespace
