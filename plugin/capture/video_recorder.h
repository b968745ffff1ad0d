// The video recorder: the game's picture as an animated GIF file, one frame
// every 14 passes of the frame loop with a palette of its own, the game at
// half speed in between. The frames are not compressed: every pixel is one
// 9-bit code, and clear codes keep the code width fixed.
#pragma once

#include <cstdint>

#include "capture/capture_file.h"
#include "capture/capture_row_flow.h"
#include "capture/code_writer.h"
#include "capture/video_palette.h"
#include "capture/white_level.h"

// 2 for "Standard", every second pixel of every second line (240 x 136);
// 1 for "Large (for experts only)", the full 480 x 272.
constexpr int32_t kStandardScale = 2;
constexpr int32_t kLargeScale = 1;

// A recording runs while Loop.videoRecording is set.
struct RecorderState {
  int32_t scale;              // RecorderScale: the step between sampled pixels and lines
  CaptureFile file;           // the open GIF file
  int32_t countdown;          // passes until the next frame: 12 at the start, 13 after each frame
  bool stopRequest;           // DOWN+X was held during a frame's capture
  DisplayState savedDisplay;  // display-state bytes A and B from before the recording
  uint32_t trailerAt;         // offset of the trailer that ends the frames written whole
  int32_t whiteLevel;         // WhiteLevel of the frame being captured
  BrightnessTable brightness; // its brightening of each channel value
  VideoPalette palette;       // the frame's colours
  CodeWriter codes;           // the frame's code stream
};
extern RecorderState Recorder;

// False, with no file open, when the game's buffer is not on display or path
// cannot be created; also when its 32-byte header and the trailer ';' could
// not be stored whole, and the file is then removed. Otherwise the file stays
// open in Recorder, a decodable GIF of no frames.
bool OpenVideo(const char* path);
// Appends one frame before the trailer. False when any of its bytes could not
// be stored: the file then still ends at the trailer after the last whole
// frame, and the bytes that did fit lie unused behind it.
bool CaptureVideoFrame();
// Closes the file, which already ends in its trailer, and forgets it.
// Nothing happens when no file is open.
void CloseVideo();
// Puts back the display-state bytes saved when the recording started.
void RestoreRecorderDisplay();
