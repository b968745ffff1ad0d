// The worker thread "JXQFrobnicator": it prepares the overlay, the cheat
// directory and the pad, waits until the host game runs, and then works once
// per displayed frame until the user unloads the plug-in.
#pragma once

#include <cstdint>

// The thread's entry; the start arguments are module_start's.
int WorkerThread(uint32_t argumentLength, void* argument);
