// The turn between the simulator's side (the caller of RunFrames, which
// also runs the game frame) and the plug-in's threads. Exactly one party
// runs at a time; control passes only in the calls below.
#pragma once

#include <cstdint>

#include "console/thread_table.h"

namespace sim {

// The vertical-blank wait and the sleep. On a plug-in thread they give the
// turn back until the blank (or the wake-up time); on the simulator's side
// (a test calling plug-in code directly) they advance the console as
// RunFrames does.
void WaitForVblank();
void DelayCurrent(uint32_t microseconds);
// Ends the calling plug-in thread. A host thread unwinds to its trampoline;
// a thread on the emulated processor is marked exited and returns, and its
// emulation stops at the end of the kernel call.
void ExitCurrentThread(int status);
// True when the thread must stop running: it exited, or the console shuts down.
bool StopRequested(const ThreadRecord* t);
// Starts t's host thread; it first runs at the scheduler's next pass.
void StartHostThread(ThreadRecord* t);
ThreadRecord* CurrentPluginThread();  // null on the simulator's side
bool HoldsTurn(const ThreadRecord* t);

}  // namespace sim
