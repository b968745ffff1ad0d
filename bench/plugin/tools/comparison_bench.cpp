// The memory comparison's walk: RunComparison over the capture files of
// comparison_setup.h, where no address is listed and the time is all
// reading and testing. Over 2 and over 10 captures, for 1-byte and 4-byte
// integers and for floats.
//
// bench/plugin/tools/measure-callgrind counts the instructions of
// RunComparison alone (the simulator's file reads included) and divides by
// the addresses visited; the benchmark's own times give host time per MiB.
#include <benchmark/benchmark.h>

#include "comparison_setup.h"
#include "tools/comparison.h"
#include "tools/value_type.h"

namespace {

void Search(benchmark::State& state, ValueType type) {
  CaptureStick stick(static_cast<int>(state.range(0)), type);
  for (auto _ : state) RunComparison();
  const double addresses = static_cast<double>(kSearchedBytes / kValueTypes[type].size) * state.iterations();
  state.counters["addresses"] = addresses;
  state.counters["MiB"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SearchBytes(benchmark::State& state) { Search(state, kCharType); }
void SearchInts(benchmark::State& state) { Search(state, kIntType); }
void SearchFloats(benchmark::State& state) { Search(state, kFloatType); }

BENCHMARK(SearchBytes)->Arg(2)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchInts)->Arg(2)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFloats)->Arg(2)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
