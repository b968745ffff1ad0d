// The memory comparison's walk: RunComparison over capture files of 1 MiB
// each (the search then ends at their end with "error reading file ", which
// costs nothing), in its dearest common shape: every capture's test is
// evaluated at every address and only the last one fails, so no address is
// listed and the time is all reading and testing. Over 2 and over 10
// captures, for 1-byte and for 4-byte elements.
//
// bench/plugin/tools/measure-callgrind counts the instructions of
// RunComparison alone (the simulator's file reads included) and divides by
// the addresses visited; the benchmark's own times give host time per MiB.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/font.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "game/game_version.h"
#include "harness/harness.h"
#include "hostgame/game.h"
#include "tools/capture_list.h"
#include "tools/comparison.h"
#include "tools/value_type.h"

namespace {

constexpr uint32_t kSearchedBytes = 1u << 20;

class CaptureStick {
 public:
  explicit CaptureStick(int captures) {
    harness::Boot({.build = 1});
    const std::string stick = harness::Stick();
    // The same pseudo-random image in every file: the memory did not change.
    std::vector<char> image(kSearchedBytes);
    uint32_t seed = 12345;
    for (char& byte : image) {
      seed = seed * 1103515245u + 12345u;
      byte = static_cast<char>(seed >> 24);
    }
    for (int k = 1; k <= captures; ++k) {
      std::ofstream(stick + "/capture" + std::to_string(k) + ".bin", std::ios::binary).write(image.data(), image.size());
    }
    sim::RunFrames(100);
    GameGlobalPointer = hostgame::GameGlobalPointerValue();
    InitOverlay();
    BuildFont();
    QueryFrameBuffer();
    // CROSS held: the closing prompt ends at once and CIRCLE never aborts.
    sim::SetPad(PSP_CTRL_CROSS);
    sim::RunFrames(1);
    InitCaptureList();
    Loop.captureCount = captures;
    for (int k = 2; k < captures; ++k) Captures.compareSelector[k] = static_cast<int8_t>(4 * (k - 1) + kEqual);
    Captures.compareSelector[captures] = static_cast<int8_t>(4 * 1 + kNotEqual);
  }
  ~CaptureStick() { harness::Shutdown(); }
};

void Search(benchmark::State& state, ValueType type) {
  CaptureStick stick(static_cast<int>(state.range(0)));
  Loop.valueType = type;
  for (auto _ : state) RunComparison();
  const double addresses = static_cast<double>(kSearchedBytes / kValueTypes[type].size) * state.iterations();
  state.counters["addresses"] = addresses;
  state.counters["MiB"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SearchBytes(benchmark::State& state) { Search(state, kCharType); }
void SearchInts(benchmark::State& state) { Search(state, kIntType); }

BENCHMARK(SearchBytes)->Arg(2)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchInts)->Arg(2)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
