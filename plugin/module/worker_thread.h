// The worker thread "JXQFrobnicator" and its course in named steps: start-up
// (the overlay, the cheat directory and file, the pad), the attach to the
// running game, and one pass per displayed frame until the user unloads the
// plug-in. The thread runs the steps in this order; whatever drives the
// plug-in without the thread (the desktop cheat checker, the benchmarks)
// calls the same steps, so it runs the frame the console runs.
#pragma once

#include <cstdint>

// The thread's entry; the start arguments are module_start's.
int WorkerThread(uint32_t argumentLength, void* argument);

// Once, when the thread starts: menu colours, the cheat directory, the font,
// the first cheat file, page 0 and the pad's sampling. Every global is at
// its start value already (InitGlobals, in module_start).
void StartUp();

// One look for the game: true once its threads and its player object are
// there, with the game's build and global pointer stored, its addresses
// translated for that build and the menu shown open. The thread looks again
// after a pause until this holds.
bool AttachToGame();

enum class FrameOutcome {
  Continue,  // the next frame is processed as usual
  GameGone,  // the game's threads are gone (a reset): attach again
  Unload,    // the user confirmed the unload prompt
};

// The work of one displayed frame, after its vertical blank: the game's
// presence, the frame buffer, the message line, the pad, then
// BeginFramePass and the menu's walk over every slot.
FrameOutcome FramePass();

// The start of the frame's game work: the game's objects found afresh and
// the objects placed this frame starting at offset 0. Part of FramePass,
// and all of a frame for the desktop checker, which runs cheats without the
// menu.
void BeginFramePass();
