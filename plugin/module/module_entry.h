// The module's entry points, as the firmware loader calls them. With
// module_info they are the module's only exports (module/module_exports.map).
#pragma once

#include <cstdint>

extern "C" {
// Creates and starts the worker thread, passing the start arguments on, and
// returns 0 whether or not the thread could be created.
int module_start(uint32_t argumentLength, void* argument);
// Returns 0 and does nothing else: the worker thread ends only by unloading.
int module_stop(uint32_t argumentLength, void* argument);
}

// Puts every module global at its start value before the worker thread
// exists, so that each start of the module begins from its load-time state.
void InitGlobals();
