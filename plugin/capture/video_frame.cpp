// One GIF frame of the picture on display: its header, a palette of its own
// and one 9-bit code per sampled pixel. Between lines the encoder marks its
// progress on the screen, listens for DOWN+X itself (the frame loop is held
// while it works) and, in Standard size, shows how to stop where it never
// samples.
//
// The file ends in the trailer at every moment: a frame is written after the
// trailer that ends the file so far, its own trailer after it, and only then
// does its first byte replace the old trailer. A frame the stick cannot take
// whole leaves the file as it was, with what did fit lying unused after its
// end.
#include "capture/gif_records.h"
#include "capture/screen_picture.h"
#include "capture/video_recorder.h"
#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"

namespace {

constexpr int kClearEvery = 128;  // a clear code stands before x = 0, 128, 256 and 384
constexpr uint32_t kStopKeys = PSP_CTRL_DOWN | PSP_CTRL_CROSS;

// The stop hint: on odd lines, and its shadow on odd columns, once glyphs
// are drawn at scale 1 from line 245, so Standard size never samples it.
constexpr uint32_t kStopHintColour = 0x2000F0;
constexpr int32_t kStopHintY = 245;
constexpr int kStopHintEvery = 32;  // drawn after lines 32, 64, ... 224
constexpr int kLastStopHintLine = 224;

void EncodeLine(int y, int step) {
  const uint8_t* line = ConsoleView(PixelAddress(0, y), kPictureWidth * kPixelBytes);
  if (line == nullptr) return;
  uint8_t entries[kPictureWidth];
  LineEntries(Recorder.palette, Recorder.brightness, line, step, entries);
  for (int x = 0; x < kPictureWidth; x += step) {
    if (x % kClearEvery == 0) WriteCode(Recorder.codes, Recorder.file, kClearCode);
    WriteCode(Recorder.codes, Recorder.file, entries[x / step]);
  }
}

// Green marks down the right edge, on columns Standard size does not sample.
void MarkProgress(int y, int step) {
  const int columns[3] = {kPictureWidth - 2 * step - 1, kPictureWidth - step - 1, kPictureWidth - 1};
  for (int x : columns) Write8(PixelAddress(x, y) + 1, 255);
}

void PollStopKeys() {
  SceCtrlData sample = {};
  sceCtrlPeekBufferPositive(&sample, 1);
  if ((sample.Buttons & kPadMask) == kStopKeys) Recorder.stopRequest = true;
}

void DrawStopHint() {
  SaveCursor();
  Overlay.foreground = kStopHintColour;
  Overlay.background = kBlack;
  Overlay.fill = false;
  Overlay.cursorY = kStopHintY;
  Overlay.scale = 1;
  PrintCentred("  DOWN+X = Stop Recording  ");
  RestoreCursor();
  Overlay.scale = 0;
}

bool WritePalette() {
  uint8_t bytes[kGifPaletteBytes + 1];
  memcpy(bytes, Recorder.palette.entries, kGifPaletteBytes);
  bytes[kGifPaletteBytes] = kGifMinimumCodeSize;
  return WriteCapture(Recorder.file, bytes, sizeof bytes);
}

bool EncodePicture(int step) {
  ResetCodeWriter(Recorder.codes);
  for (int y = 0; y < kPictureHeight;) {
    EncodeLine(y, step);
    if (step >= 2) MarkProgress(y, step);
    y += step;
    if (y == kPictureHeight) WriteCode(Recorder.codes, Recorder.file, kEndCode);
    PollStopKeys();
    if (step >= 2 && y % kStopHintEvery == 0 && y <= kLastStopHintLine) DrawStopHint();
    if (!Recorder.file.whole) return false;
  }
  const uint8_t terminator = kGifBlockTerminator;
  return FlushCodeWriter(Recorder.codes, Recorder.file) && WriteCapture(Recorder.file, &terminator, 1);
}

}  // namespace

bool CaptureVideoFrame() {
  const int step = Recorder.scale;
  const auto header =
      GifFrameHeader(static_cast<uint32_t>(kPictureWidth / step), static_cast<uint32_t>(kPictureHeight / step));
  CaptureFile& file = Recorder.file;
  if (!SeekCapture(file, Recorder.trailerAt + 1) || !WriteCapture(file, header.bytes + 1, kGifFrameHeaderBytes - 1)) {
    return false;
  }
  Recorder.whiteLevel = WhiteLevel();
  BuildBrightnessTable(Recorder.whiteLevel, Recorder.brightness);
  BuildPalette(Recorder.palette, Recorder.brightness);
  const uint8_t trailer = kGifTrailer;
  if (!WritePalette() || !EncodePicture(step) || !WriteCapture(file, &trailer, 1)) return false;
  const uint32_t trailerAt = file.length - 1;
  if (!SeekCapture(file, Recorder.trailerAt) || !WriteCapture(file, header.bytes, 1)) return false;
  Recorder.trailerAt = trailerAt;
  return true;
}
