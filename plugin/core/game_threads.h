// The host game as the kernel's thread list shows it: the presence test that
// recognises the game and its build, and the suspension of one game thread
// around the capture tools' work.
#pragma once

#include <cstdint>

// What the search learns from the game's main thread.
struct GameThreadSearch {
  int32_t version;         // the game's build, 1 or 2, by the main thread's entry address
  uint32_t globalPointer;  // the main thread's global pointer, which the game's routines expect
};

// True when the game's "threadmain" (of a known build) and "mix sound thread"
// are both listed. Finding the main thread fills found, even when the sound
// thread is missing; otherwise found is left as it was.
bool FindGameThreads(GameThreadSearch& found);

// Suspends (or resumes) the first listed thread whose global pointer is the
// game's (globalPointer), and only that one. Kernel errors are printed at the overlay cursor
// as 8 hex digits: a status read's followed by " <***  " (the walk goes on),
// the suspend or resume call's followed by two spaces. True when a thread
// was suspended or resumed.
bool SetGameThreadSuspended(bool suspend, uint32_t globalPointer);
