// The host game as the kernel's thread list shows it: the presence test that
// recognises the game and its build, and the suspension of one game thread
// around the capture tools' work.
#pragma once

// True when the game's "threadmain" (of a known build) and "mix sound thread"
// are both listed. Finding the main thread records GameVersion and
// GameGlobalPointer (game/game_version.h), so they are refreshed by every call.
bool FindGameThreads();

// Suspends (or resumes) the first listed thread whose global pointer is the
// game's, and only that one. Kernel errors are printed at the overlay cursor
// as 8 hex digits: a status read's followed by " <***  " (the walk goes on),
// the suspend or resume call's followed by two spaces. True when a thread
// was suspended or resumed.
bool SetGameThreadSuspended(bool suspend);
