/*
 * Starts, paces and ends a recording from one menu row. VideoRecorderRow is the entry: while
 * Loop.videoRecording is clear, IdleTurn shows the next path and, once confirmed, hands it to
 * StartRecording, which opens the file and sets the flag. From then on RecordingTurn counts passes
 * down and asks for a frame, and both the stop keys and a failed frame end in StopRecording.
 * InitCaptureGlobals has to run first.
 */
#include "capture/video_recorder.h"

#include "capture/capture_rows.h"
#include "capture/gif_records.h"
#include "capture/screen_picture.h"
#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/vblank.h"
#include "game/game_addresses.h"

RecorderState Recorder;

namespace {

constexpr int32_t kFirstCountdown = 12;  // the first frame on the 13th pass
constexpr int32_t kNextCountdown = 13;   // then one every 14 passes
constexpr int kHoldFrames = 3;           // the game stands still this long before a frame is read
constexpr float kRecordingTimeScale = 0.5f;
constexpr float kNormalTimeScale = 1.0f;
constexpr int32_t kStopKeys = PSP_CTRL_DOWN | PSP_CTRL_CROSS;

constexpr char kStandardLabel[] = "Video Recorder: Standard";
constexpr char kLargeLabel[] = "Video Recorder: Large (for experts only)";

void WriteTimeScale(float value) { WriteFloat(GameAddresses[kTimeScaleAddress], value); }

// The row's own stop: the file ends, the game gets its speed and display
// state back.
void StopRecording() {
  CloseVideo();
  WriteTimeScale(kNormalTimeScale);
  RestoreRecorderDisplay();
  Loop.videoRecording = false;
}

// The display state is saved before the file is opened, so a failed open must restore it here;
// after a successful one that is left to StopRecording. The video number moves on only on success,
// so a failed path is offered again.
void StartRecording(RowContext& row, const char* path) {
  Recorder.savedDisplay = HideGameDisplay();
  SuspendGameThread(true);
  CreatePhotoFolders();
  if (OpenVideo(path)) {
    Loop.nextVideoNumber++;
    // A request left from an earlier recording would end this one on its first pass.
    Recorder.stopRequest = false;
    Menu.menuOpen = false;
    row.visible = false;
    Loop.videoRecording = true;
    Recorder.countdown = kFirstCountdown;
  } else {
    RestoreRecorderDisplay();
  }
  SuspendGameThread(false);
  Menu.promptState = kNoPrompt;
}

void IdleTurn(RowContext& row) {
  char path[kCapturePathSize];
  BuildCapturePath(path, "video", Loop.nextVideoNumber, ".gif");
  const CaptureRowTexts texts = {Recorder.scale == kStandardScale ? kStandardLabel : kLargeLabel,
                                 " X = Start Recording   DOWN+X = Stop Recording\n Next save to: ",
                                 {"X = Start Recording  CIRCLE = Cancel\n", "DOWN+X = Stop Recording\n"}};
  switch (RunCaptureRowFlow(row, texts, path)) {
    case CaptureRowStep::kSelected:
      // Reached only while idle, so this cannot change the scale under a recording whose header
      // already holds the picture size.
      if (Pad.pressed == PSP_CTRL_LEFT) Recorder.scale = kStandardScale;
      if (Pad.pressed == PSP_CTRL_RIGHT) Recorder.scale = kLargeScale;
      break;
    case CaptureRowStep::kConfirmed:
      StartRecording(row, path);
      break;
    case CaptureRowStep::kNone:
      break;
  }
}

// Every pass while recording, whether the row is visible or not.
void RecordingTurn(const RowContext& row) {
  if (row.visible) Print("Stop Recording");
  if (Recorder.stopRequest || Pad.pressed == kStopKeys || (row.selected && Pad.pressed == PSP_CTRL_CROSS)) {
    StopRecording();
    return;
  }
  if (--Recorder.countdown != -1) return;
  SuspendGameThread(true);
  for (int i = 0; i < kHoldFrames; ++i) WaitVblank();
  if (CaptureVideoFrame()) {
    // Half speed begins only after the first whole frame and is written again after each later
    // one.
    WriteTimeScale(kRecordingTimeScale);
    Recorder.countdown = kNextCountdown;
  } else {
    // A frame that could not be written whole ends the recording as a stop does.
    StopRecording();
  }
  // Both outcomes come through here, so the game thread also resumes after a failed frame.
  SuspendGameThread(false);
}

}  // namespace

void InitCaptureGlobals() {
  Recorder = {};
  // Zero would not do here: OpenVideo divides the picture size by the scale.
  Recorder.scale = kStandardScale;
}

bool OpenVideo(const char* path) {
  // Tested before the file is created, so this failure leaves nothing to remove.
  if (PixelAddress(0, 0) == 0) return false;
  if (!CreateCaptureFile(Recorder.file, path)) return false;
  const int step = Recorder.scale;
  const auto header =
      GifHeader(static_cast<uint32_t>(kPictureWidth / step), static_cast<uint32_t>(kPictureHeight / step));
  uint8_t bytes[kGifHeaderBytes + 1];
  memcpy(bytes, header.bytes, kGifHeaderBytes);
  bytes[kGifHeaderBytes] = kGifTrailer;
  if (WriteCapture(Recorder.file, bytes, sizeof bytes)) {
    Recorder.trailerAt = kGifHeaderBytes;
    return true;
  }
  CloseCaptureFile(Recorder.file);
  sceIoRemove(path);
  return false;
}

void CloseVideo() {
  if (Recorder.file.descriptor == 0) return;
  CloseCaptureFile(Recorder.file);
}

void RestoreRecorderDisplay() { RestoreGameDisplay(Recorder.savedDisplay); }

void VideoRecorderRow(RowContext& row, RowResult& /*result*/) {
  if (Loop.videoRecording) {
    RecordingTurn(row);
  } else if (CaptureRowActs(row)) {
    IdleTurn(row);
  }
}
