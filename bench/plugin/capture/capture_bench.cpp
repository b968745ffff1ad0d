// The screen capture's work over the stand-in game's picture: one screenshot
// file written, and one video frame encoded in Standard and in Large size;
// then video frames of the synthetic pictures that drive the encoder's
// colour search hardest (tests/plugin/capture/synthetic_pictures.h).
// Each runs inside its row's turn while the game is held, so its whole cost
// falls into one frame pass of the worker thread.
//
// bench/plugin/capture/measure-callgrind counts the instructions of
// WriteScreenshot and CaptureVideoFrame alone and divides by the captures
// made, to be set against the console's frame budget of about 5.56 million
// cycles. The picture is put back before each capture, so each one sees the
// game's own picture rather than the previous one's progress marks.
#include <benchmark/benchmark.h>

#include "capture/screenshot.h"
#include "capture/video_recorder.h"
#include "game_picture.h"

namespace {

void Screenshot(benchmark::State& state) {
  GamePicture game;
  bool written = game.Ready();
  for (auto _ : state) {
    game.PutBack();
    written = written && WriteScreenshot("ms0:/psp/photo/screen1.bmp");
  }
  if (!written) state.SkipWithError("the screenshot was not written");
  state.counters["captures"] = static_cast<double>(state.iterations());
}

void VideoFrame(benchmark::State& state, int32_t scale, SyntheticPicture kind = SyntheticPicture::kStandIn) {
  GamePicture game(kind);
  Recorder.scale = scale;
  bool written = game.Ready() && OpenVideo("ms0:/psp/photo/video1.gif");
  for (auto _ : state) {
    game.PutBack();
    written = written && CaptureVideoFrame();
  }
  if (!written) state.SkipWithError("the frame was not written");
  state.counters["captures"] = static_cast<double>(state.iterations());
}

void StandardVideoFrame(benchmark::State& state) { VideoFrame(state, kStandardScale); }
void LargeVideoFrame(benchmark::State& state) { VideoFrame(state, kLargeScale); }

BENCHMARK(Screenshot)->Iterations(10);
BENCHMARK(StandardVideoFrame)->Iterations(10);
BENCHMARK(LargeVideoFrame)->Iterations(10);

// Named SIZE_PICTURE, e.g. Standard_Noise, for measure-callgrind.
#define SYNTHETIC_FRAME(picture)                                                                                     \
  void Standard_##picture(benchmark::State& state) { VideoFrame(state, kStandardScale, SyntheticPicture::k##picture); } \
  void Large_##picture(benchmark::State& state) { VideoFrame(state, kLargeScale, SyntheticPicture::k##picture); }       \
  BENCHMARK(Standard_##picture)->Iterations(3);                                                                        \
  BENCHMARK(Large_##picture)->Iterations(3);

SYNTHETIC_FRAME(AllDifferent)
SYNTHETIC_FRAME(Noise)
SYNTHETIC_FRAME(Gradient)
SYNTHETIC_FRAME(Crowded)
SYNTHETIC_FRAME(FlatRed)
SYNTHETIC_FRAME(Specks)

}  // namespace
