// What the screenshot row (slot 10) and the video recorder row (slot 11)
// share: the row flow with its "Ready? " prompt, the photo folder, and the
// game's two display-state bytes that hide part of its display while the
// screen is captured.
#pragma once

#include <cstdint>

#include "core/menu.h"

// "ms0:/psp/photo/" + base + number + extension, for example
// ms0:/psp/photo/screen1.bmp.
constexpr int kCapturePathSize = 48;
void BuildCapturePath(char (&path)[kCapturePathSize], const char* base, int32_t number, const char* extension);

// Creates "ms0:/PSP" and then "ms0:/PSP/PHOTO" with mode 0777. Errors, such
// as a folder that is already there, are ignored: the file's open then fails
// unless the folders exist. The stick does not tell letter cases apart, so
// these are the folders of the capture paths.
void CreatePhotoFolders();

// Suspends (or resumes) the game's main thread, the first thread with the
// game's global pointer, so that its picture holds still while it is read.
void SuspendGameThread(bool suspend);

// Display-state bytes A and B as they were before a capture hid the game's
// HUD (A = 0 and B = 2 while the screen is captured).
struct DisplayState {
  uint8_t a;
  uint8_t b;
};
// Saves both bytes, then sets A to 0 and B to 2.
DisplayState HideGameDisplay();
void RestoreGameDisplay(DisplayState saved);

// One row's texts in the flow.
struct CaptureRowTexts {
  const char* label;      // printed while the row is visible
  const char* hintKeys;   // RowHint before the file name, " X = ...\n Next save to: "
  const char* promptKeys[2];  // the prompt's lines under "Ready? ", each ending in '\n'; the second may be null
};

enum class CaptureRowStep {
  kNone,       // the row was drawn, or its prompt is waiting for an answer
  kSelected,   // the row is selected and showed no prompt this turn (row 11 then reads LEFT/RIGHT)
  kConfirmed,  // CROSS in the prompt: the row captures now, then clears the prompt
};

// True when the row acts this turn: while it is visible, or while a row
// prompt is up and it is the selected row (rows are not visible then).
bool CaptureRowActs(const RowContext& row);
// One turn of an acting row: the hint with the file name (path), the label,
// CROSS on the selected row bringing up the prompt (drawn from the next
// turn on, so that CROSS does not also confirm it), and the prompt with
// CIRCLE cancelling it. On kConfirmed the caller captures and sets
// Menu.promptState to kNoPrompt.
CaptureRowStep RunCaptureRowFlow(const RowContext& row, const CaptureRowTexts& texts, const char* path);
