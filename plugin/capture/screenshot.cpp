#include "capture/screenshot.h"

#include <bit>

#include "capture/capture_file.h"
#include "capture/capture_row_flow.h"
#include "capture/capture_rows.h"
#include "capture/packed_record.h"
#include "capture/screen_picture.h"
#include "capture/white_level.h"
#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/vblank.h"
#include "game/game_addresses.h"

namespace {

static_assert(std::bit_cast<uint32_t>(kCaptureTimeScale) == 0x38D1B717, "the capture's time scale");

constexpr uint32_t kRowBytes = kPictureWidth * 3;  // a multiple of 4: no padding
constexpr uint32_t kHeaderBytes = 54;
constexpr uint32_t kFileBytes = kHeaderBytes + kRowBytes * kPictureHeight;
static_assert(kRowBytes % 4 == 0, "BMP rows need no padding");
static_assert(kFileBytes == 391734, "a screenshot is 391734 bytes");

// The game redraws its picture without the menu for this many frames, then
// stands still for the rest before the picture is read.
constexpr int kRedrawFrames = 60;
constexpr int kSettleFrames = 2;
// The progress tint: each pixel's green, once read, raised by this much.
constexpr int kTintGreen = 32;

constexpr PackedRecord<kHeaderBytes> BuildBmpHeader() {
  PackedRecord<kHeaderBytes> h = {};
  PackText(h, "BM");          // signature
  Pack32(h, kFileBytes);      // file size
  Pack32(h, 0);               // reserved
  Pack32(h, kHeaderBytes);    // offset of the pixel data
  Pack32(h, 40);              // size of the information header
  Pack32(h, kPictureWidth);   // width in pixels
  Pack32(h, kPictureHeight);  // height; positive, so the rows run bottom-up
  Pack16(h, 1);               // planes
  Pack16(h, 24);              // bits per pixel
  Pack32(h, 0);               // compression: none
  Pack32(h, 0);               // image size (0 is allowed uncompressed)
  Pack32(h, 0);               // horizontal resolution
  Pack32(h, 0);               // vertical resolution
  Pack32(h, 0);               // colours used
  Pack32(h, 0);               // important colours
  return h;
}
constexpr PackedRecord<kHeaderBytes> kBmpHeader = BuildBmpHeader();
static_assert(kBmpHeader.length == kHeaderBytes, "the BMP header is 54 bytes");

BrightnessTable ScreenshotBrightness;

// One screen line into row (blue, green, red per pixel), tinting each pixel
// on the screen after it was read. False when the line is not mapped.
bool ReadLine(int y, uint8_t (&row)[kRowBytes]) {
  uint8_t* line = ConsoleView(PixelAddress(0, y), kPictureWidth * kPixelBytes);
  if (line == nullptr) return false;
  const uint8_t* level = ScreenshotBrightness.level;
  for (int x = 0; x < kPictureWidth; ++x) {
    uint8_t* pixel = line + kPixelBytes * x;  // red, green, blue, unused
    uint8_t* out = row + 3 * x;
    out[0] = level[pixel[2]];
    out[1] = level[pixel[1]];
    out[2] = level[pixel[0]];
    const int green = pixel[1] + kTintGreen;
    pixel[1] = static_cast<uint8_t>(green < 255 ? green : 255);
  }
  return true;
}

bool WriteRows(CaptureFile& file) {
  uint8_t row[kRowBytes];
  for (int y = kPictureHeight - 1; y >= 0; --y) {
    if (!ReadLine(y, row)) return false;
    // Held at the capture's step while the file is written, row by row.
    WriteFloat(GameAddresses[kFrameTimeStepAddress], kCaptureTimeScale);
    if (!WriteCapture(file, row, kRowBytes)) return false;
  }
  return true;
}

void WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) WaitVblank();
}

}  // namespace

bool WriteScreenshot(const char* path) {
  // The game may have gone to another buffer (a cut scene) since the frame
  // began, so the display is asked again.
  QueryFrameBuffer();
  if (PixelAddress(0, 0) == 0) return false;
  CaptureFile file;
  if (!CreateCaptureFile(file, path)) return false;
  bool written = WriteCapture(file, kBmpHeader.bytes, kHeaderBytes);
  if (written) {
    BuildBrightnessTable(WhiteLevel(), ScreenshotBrightness);
    written = WriteRows(file);
  }
  // A picture that is not all there is no screenshot: it goes.
  if (CloseCaptureFile(file) && written) return true;
  sceIoRemove(path);
  return false;
}

void TakeScreenshot(const char* path) {
  const DisplayState display = HideGameDisplay();
  SuspendGameThread(true);
  CreatePhotoFolders();
  const uint32_t timeScale = GameAddresses[kTimeScaleAddress];
  const float savedTimeScale = ReadFloat(timeScale);
  WriteFloat(timeScale, kCaptureTimeScale);
  SuspendGameThread(false);
  WaitFrames(kRedrawFrames);
  SuspendGameThread(true);
  WaitFrames(kSettleFrames);
  if (WriteScreenshot(path)) Loop.nextScreenshotNumber++;
  WriteFloat(timeScale, savedTimeScale);
  RestoreGameDisplay(display);
  SuspendGameThread(false);
}

void ScreenshotRow(RowContext& row, RowResult& /*result*/) {
  if (!CaptureRowActs(row)) return;
  static constexpr CaptureRowTexts kTexts = {
      "Screenshot", " X = Screenshot\n Next save to: ", {"X = Screenshot  CIRCLE = Cancel\n", nullptr}};
  char path[kCapturePathSize];
  BuildCapturePath(path, "screen", Loop.nextScreenshotNumber, ".bmp");
  if (RunCaptureRowFlow(row, kTexts, path) != CaptureRowStep::kConfirmed) return;
  TakeScreenshot(path);
  Menu.promptState = kNoPrompt;
}
