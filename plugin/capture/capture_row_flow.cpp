/*
 * Turns a row's state and the pad into one step per turn, which tells the caller whether to
 * capture, and supplies what a capture needs around it: path, folders, a held game thread and a
 * hidden HUD. Menu.promptState carries the flow from turn to turn: CROSS on the selected row
 * raises it, and that same row then draws and answers the prompt. The bytes returned when the
 * display is hidden are the ones to hand back when it is restored.
 */
#include "capture/capture_row_flow.h"

#include "core/console_memory.h"
#include "core/formatted_text.h"
#include "core/game_threads.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/game_addresses.h"
#include "game/game_version.h"

namespace {

constexpr int kFolderMode = 0777;
constexpr uint8_t kCaptureDisplayA = 0;
constexpr uint8_t kCaptureDisplayB = 2;
constexpr int kPromptLine = 14;
// The hint shows the path without its device, as /psp/photo/screen1.bmp.
constexpr int kDeviceLength = 4;  // "ms0:"

bool PromptIsThisRows(const RowContext& row) {
  return Menu.promptState == kRowPrompt && row.slot == Menu.selected;
}

void SetHint(const CaptureRowTexts& texts, const char* path) {
  strcpy(RowHint, texts.hintKeys);
  // path must start with the four-character device, and the keys and the rest of the path together
  // must fit RowHint.
  strcat(RowHint, path + kDeviceLength);
}

void DrawPrompt(const CaptureRowTexts& texts) {
  SaveCursor();
  Overlay.foreground = kWhite;
  Overlay.background = kBlack;
  Overlay.fill = false;
  SetCursorCell(0, kPromptLine);
  PrintCentred("Ready? \n");
  for (const char* line : texts.promptKeys) {
    if (line != nullptr) PrintCentred(line);
  }
  RestoreCursor();
}

}  // namespace

void BuildCapturePath(char (&path)[kCapturePathSize], const char* base, int32_t number, const char* extension) {
  FormatText(path, kCapturePathSize, "ms0:/psp/photo/%s%d%s", base, static_cast<int>(number), extension);
}

void CreatePhotoFolders() {
  sceIoMkdir("ms0:/PSP", kFolderMode);
  sceIoMkdir("ms0:/PSP/PHOTO", kFolderMode);
}

void SuspendGameThread(bool suspend) { SetGameThreadSuspended(suspend, GameGlobalPointer); }

DisplayState HideGameDisplay() {
  const DisplayState saved = {Read8(GameAddresses[kHudShownAddress]), Read8(GameAddresses[kHudModeAddress])};
  Write8(GameAddresses[kHudShownAddress], kCaptureDisplayA);
  Write8(GameAddresses[kHudModeAddress], kCaptureDisplayB);
  return saved;
}

void RestoreGameDisplay(DisplayState saved) {
  Write8(GameAddresses[kHudShownAddress], saved.a);
  Write8(GameAddresses[kHudModeAddress], saved.b);
}

bool CaptureRowActs(const RowContext& row) { return row.visible || PromptIsThisRows(row); }

CaptureRowStep RunCaptureRowFlow(const RowContext& row, const CaptureRowTexts& texts, const char* path) {
  if (row.selected || PromptIsThisRows(row)) SetHint(texts, path);
  if (Menu.promptState == kNoPrompt) {
    Print(texts.label);
    if (!row.selected) return CaptureRowStep::kNone;
    // An exact comparison, not a bit test: CROSS arriving in Pad.pressed together with another
    // button does not raise the prompt.
    Menu.promptState = Pad.pressed == PSP_CTRL_CROSS ? kRowPrompt : kNoPrompt;
    return CaptureRowStep::kSelected;
  }
  DrawPrompt(texts);
  if (Pad.pressed == PSP_CTRL_CIRCLE) Menu.promptState = kNoPrompt;
  if (Pad.pressed == PSP_CTRL_CROSS) return CaptureRowStep::kConfirmed;
  return CaptureRowStep::kNone;
}
