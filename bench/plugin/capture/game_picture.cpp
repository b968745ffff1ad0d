#include "game_picture.h"

#include <cstring>

#include "capture/video_recorder.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "harness/harness.h"

namespace {

constexpr uint32_t kPictureBytes = kDisplayRowBytes * kDisplayHeight;

}  // namespace

GamePicture::GamePicture(SyntheticPicture kind) {
  harness::Boot({.build = 1});
  sim::RunFrames(100);
  harness::StartPlugin(harness::PluginStart::Globals);
  QueryFrameBuffer();
  sceIoMkdir("ms0:/PSP", 0777);
  sceIoMkdir("ms0:/PSP/PHOTO", 0777);
  uint8_t* pixels = sim::MemoryAt(kGameDisplayBuffer, kPictureBytes);
  if (kind != SyntheticPicture::kStandIn) {
    std::vector<uint32_t> synthetic(480 * 272);
    DrawSyntheticPicture(kind, 0, synthetic.data());
    // The synthetic picture is packed at 480 * 4 = 1920 bytes a row, but display rows start
    // kDisplayRowBytes apart, so each row is copied separately.
    for (int y = 0; y < 272; ++y) std::memcpy(pixels + y * kDisplayRowBytes, &synthetic[y * 480], 480 * 4);
  }
  picture_.assign(pixels, pixels + kPictureBytes);
}

GamePicture::~GamePicture() {
  // Comes before Shutdown, while the console is still up.
  CloseVideo();
  harness::Shutdown();
}

bool GamePicture::Ready() const { return !sim::Faulted() && PixelAddress(0, 0) != 0; }

void GamePicture::PutBack() { std::memcpy(sim::MemoryAt(kGameDisplayBuffer, kPictureBytes), picture_.data(), kPictureBytes); }
