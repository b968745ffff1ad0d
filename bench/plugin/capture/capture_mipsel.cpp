// Video frames for the console's own instruction set: built for mipsel and
// run under qemu-mipsel by measure-mipsel, whose qemu plugin counts the
// instructions from each CaptureVideoFrame entry to the FrameCaptured marker
// after it, and starts counting at MeasuredCaptures.
// Usage: capture_mipsel Standard|Large [PICTURE [CAPTURES]]
//   PICTURE: StandIn (the default) or one of synthetic_pictures.h by name.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "capture/video_recorder.h"
#include "game_picture.h"

namespace {

struct NamedPicture {
  const char* name;
  SyntheticPicture kind;
};
constexpr NamedPicture kPictures[] = {
    {"StandIn", SyntheticPicture::kStandIn}, {"AllDifferent", SyntheticPicture::kAllDifferent},
    {"Noise", SyntheticPicture::kNoise},     {"Gradient", SyntheticPicture::kGradient},
    {"Crowded", SyntheticPicture::kCrowded}, {"FlatRed", SyntheticPicture::kFlatRed},
    {"Specks", SyntheticPicture::kSpecks},
};

}  // namespace

// The counter's markers, kept out of line and not folded away: the first
// instruction of MeasuredCaptures resets the counts (the boot is left out),
// and FrameCaptured ends each counted capture.
extern "C" __attribute__((noinline, used)) void FrameCaptured(bool written) { asm volatile("" ::"r"(written) : "memory"); }
extern "C" __attribute__((noinline, used)) bool MeasuredCaptures(GamePicture& game, int captures) {
  asm volatile("" ::"r"(captures) : "memory");
  bool written = true;
  for (int i = 0; i < captures && written; ++i) {
    game.PutBack();
    written = CaptureVideoFrame();
    FrameCaptured(written);
  }
  return written;
}

int main(int argc, char** argv) {
  const NamedPicture* picture = &kPictures[0];
  if (argc >= 3) {
    picture = nullptr;
    for (const NamedPicture& p : kPictures) {
      if (std::strcmp(argv[2], p.name) == 0) picture = &p;
    }
  }
  if (argc < 2 || (std::strcmp(argv[1], "Standard") != 0 && std::strcmp(argv[1], "Large") != 0) || picture == nullptr) {
    std::fprintf(stderr, "usage: capture_mipsel Standard|Large [PICTURE [CAPTURES]]; pictures:");
    for (const NamedPicture& p : kPictures) std::fprintf(stderr, " %s", p.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  const int captures = argc >= 4 ? std::atoi(argv[3]) : 3;
  GamePicture game(picture->kind);
  Recorder.scale = std::strcmp(argv[1], "Standard") == 0 ? kStandardScale : kLargeScale;
  if (!game.Ready() || !OpenVideo("ms0:/psp/photo/video1.gif")) {
    std::fprintf(stderr, "the video could not be started\n");
    return 1;
  }
  return MeasuredCaptures(game, captures) ? 0 : 1;
}
