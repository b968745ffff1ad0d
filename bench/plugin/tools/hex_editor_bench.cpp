// One frame of the hex editor over the stand-in game: the header, the
// snapshot step and the sixteen data lines, drawn into the game's display
// buffer. HexFrameSteady is the usual frame (the view stands still, so the
// snapshot is not copied); HexFrameScrolling moves the view every frame, so
// every frame copies the 256 bytes too.
//
// bench/plugin/tools/measure-callgrind counts the instructions of
// DrawHexScreen alone and divides by the frames drawn, to be set against the
// console's frame budget of about 5.56 million cycles.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "core/font.h"
#include "core/overlay.h"
#include "harness/harness.h"
#include "tools/hex_editor.h"

namespace {

constexpr uint32_t kView = 0x08BB0FB0;  // the first opening's view, over the game's frame counter

class GameScreen {
 public:
  GameScreen() {
    harness::Boot({.build = 1});
    sim::RunFrames(100);
    InitOverlay();
    BuildFont();
    QueryFrameBuffer();
    InitHexEditorGlobals();
    HexCursor = kView + 0x50;
    HexCursorSet = true;
  }
  ~GameScreen() { harness::Shutdown(); }
};

void DrawFrames(benchmark::State& state, bool scrolling) {
  GameScreen screen;
  uint32_t line = 0;
  for (auto _ : state) {
    if (scrolling) line ^= kHexLineBytes;
    DrawHexScreen(kView + line, kNoObject);
  }
  state.counters["frames"] = static_cast<double>(state.iterations());
}

void HexFrameSteady(benchmark::State& state) { DrawFrames(state, false); }
void HexFrameScrolling(benchmark::State& state) { DrawFrames(state, true); }

BENCHMARK(HexFrameSteady)->Iterations(500);
BENCHMARK(HexFrameScrolling)->Iterations(500);

}  // namespace
