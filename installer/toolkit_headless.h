// The headless backend of the installer's toolkit, for tests: drives are
// host folders with a drive type, dialogs are recorded instead of shown,
// and timers and clicks run only when a test fires them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit.h"

struct HeadlessDrive {
  char letter;         // as the system lists it
  uint32_t type;       // 2: removable, 3: fixed
  std::string folder;  // the host folder holding the drive's root; empty: no medium
};

struct HeadlessDialog {
  DialogKind kind;
  std::string title;
  std::string text;
};

struct HeadlessWorld {
  std::vector<HeadlessDrive> drives;  // in the system's order
  std::string executablePath;         // host path of the running executable
  int64_t writeBudget = -1;           // bytes writes may still put down; -1: no limit
  bool criticalErrorsQuiet = false;   // FailCriticalErrorsQuietly was called
  int criticalErrorBoxes = 0;         // "no disk" boxes the system would have shown
  std::vector<HeadlessDialog> dialogs;
  std::vector<int> positions;         // every progress bar position set, in order
  const Control* focus = nullptr;
  bool shown = false;
  bool hourglass = false;
  bool terminated = false;
};

extern HeadlessWorld headless;

// A fresh world: no drives, nothing recorded, no write limit.
void ResetHeadless();

// The host path of a system path: a drive's paths lie in its folder.
// Empty when the drive is unknown or holds no medium.
std::string HostPath(const std::string& path);

// Runs the timer's handler when the timer is running; true when it ran.
bool FireTimer(Timer& timer);
// Clicks the button when it is visible and enabled; true when clicked.
bool ClickButton(Control& button);
// Enter in the window: clicks its default button when that is visible and
// enabled; true when clicked.
bool PressEnter(Window& window);
