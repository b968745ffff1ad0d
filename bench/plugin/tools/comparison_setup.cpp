/*
 * Boots the simulated console, fills its stick with identical capture files, then sets the globals
 * that the comparison reads; the console stays up until the destructor shuts it down.
 */
#include "comparison_setup.h"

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

CaptureStick::CaptureStick(int captures, ValueType type) {
  harness::Boot({.build = 1});
  const std::string stick = harness::Stick();
  // The same pseudo-random image in every file: the memory did not change.
  std::vector<char> image(kSearchedBytes);
  uint32_t seed = 12345;
  for (char& byte : image) {
    seed = seed * 1103515245u + 12345u;
    // The top byte is taken because this generator's low bits repeat soon: the lowest byte has a
    // period of 256.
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
  sim::SetPad(PSP_CTRL_CROSS);
  sim::RunFrames(1);
  InitCaptureList();
  Loop.captureCount = captures;
  Loop.valueType = type;
  // Capture number times 4, plus the test: capture 3 of 10 gets 4 * 2 + kEqual. With two captures
  // the loop sets nothing.
  for (int k = 2; k < captures; ++k) Captures.compareSelector[k] = static_cast<int8_t>(4 * (k - 1) + kEqual);
  // Asks for a difference from capture 1, which identical files do not hold.
  Captures.compareSelector[captures] = static_cast<int8_t>(4 * 1 + kNotEqual);
}

CaptureStick::~CaptureStick() { harness::Shutdown(); }
