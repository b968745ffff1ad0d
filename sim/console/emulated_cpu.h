// The console's processor, emulated by Unicorn, running a console module's
// code against the simulator: the console's memory regions are the
// simulator's own buffers, kernel calls trap at the module's import stubs,
// calls into the game reach the stand-in's registered routines, and what
// would crash the console stops the code with the simulator's fault report.
#pragma once

#include <cstdint>

#include "console/thread_table.h"

namespace sim {

struct ConsoleModule;

// Runs module code from entry on a fresh emulated context, with $a0, $a1 and
// the stack pointer given and the module's global pointer, until it returns
// (true, its $v0 in *result), or until it stops: a fault, or, on a thread, an
// exit or the console's shutdown (false). thread is null on the simulator's
// side.
bool RunEmulated(const ConsoleModule& module, ThreadRecord* thread, uint32_t entry, uint32_t a0, uint32_t a1,
                 uint32_t stackTop, uint32_t* result);

// The body of a console module's thread, on its host thread: a stack from
// the kernel partition, the start argument copied onto it, the entry run.
// Returns the exit status.
int RunEmulatedThread(ThreadRecord* t);

// sceKernelCreateThread for code on the emulated processor (ThreadManForKernel.cpp).
int CreateEmulatedThread(const char* name, uint32_t entryAddress, const ConsoleModule* module, int initPriority,
                         int stackSize, uint32_t attr);

}  // namespace sim
