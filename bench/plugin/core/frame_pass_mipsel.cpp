// The frame-pass benchmark's frames for the console's own instruction set:
// built for mipsel and run under qemu-mipsel by measure-mipsel, whose qemu
// plugin counts the worker thread's instructions from each FramePass entry
// to its next vertical-blank wait, and starts counting at MeasuredFrames.
// Usage: frame_pass_mipsel SETUP [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "frame_setups.h"

// The counter's marker: its first instruction resets the counts, so the
// attach and the warm-up are left out. Kept out of line and not folded away.
extern "C" __attribute__((noinline, used)) void MeasuredFrames(int frames) {
  asm volatile("" ::"r"(frames) : "memory");
  sim::RunFrames(frames);
}

int main(int argc, char** argv) {
  const FrameSetup* setup = nullptr;
  for (int i = 0; argc >= 2 && i < kFrameSetupCount; i++) {
    if (std::strcmp(argv[1], kFrameSetups[i].name) == 0) setup = &kFrameSetups[i];
  }
  if (setup == nullptr) {
    std::fprintf(stderr, "usage: frame_pass_mipsel SETUP [FRAMES]; setups:");
    for (int i = 0; i < kFrameSetupCount; i++) std::fprintf(stderr, " %s", kFrameSetups[i].name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  const int frames = argc >= 3 ? std::atoi(argv[2]) : 20;
  AttachedPlugin plugin(*setup);
  if (!plugin.Ready()) {
    std::fprintf(stderr, "%s: the plug-in did not attach to the game\n", setup->name);
    return 1;
  }
  MeasuredFrames(frames);
  return sim::Faulted() ? 1 : 0;
}
