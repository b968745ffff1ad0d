/*
 * Starts the plug-in: the loader calls module_start, which gives the global state its start values
 * and then creates and starts the worker thread. The initialisation comes first because the worker
 * shares those globals and may run as soon as it is started. The entry point itself does no
 * further work and returns to the loader.
 */
#include "core/root/module_entry.h"

#include "capture/capture_rows.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/root/worker_thread.h"
#include "game/cheat_state.h"
#include "game/construction_mode.h"
#include "game/game_refs.h"
#include "script/builtin_functions.h"
#include "script/script_run.h"
#include "script/user_cheats.h"
#include "tools/hex_editor.h"
#include "tools/memory_tool_rows.h"

namespace {

// The worker thread as the kernel lists it.
constexpr char kWorkerName[] = "JXQFrobnicator";
constexpr int kWorkerPriority = 24;
constexpr int kWorkerStackSize = 0x4000;
constexpr uint32_t kWorkerAttributes = 0;

}  // namespace

void InitGlobals() {
  ResetOverlay();
  ResetPad();
  InitMenuGlobals();
  InitGameMap();
  InitCheatState();
  InitConstructionState();
  InitUserCheatGlobals();
  InitScriptGlobals();
  InitScriptFunctionGlobals();
  InitHexEditorGlobals();
  InitCaptureGlobals();
  InitMemoryTools();
}

extern "C" int module_start(uint32_t argumentLength, void* argument) {
  InitGlobals();
  const int thread =
      sceKernelCreateThread(kWorkerName, WorkerThread, kWorkerPriority, kWorkerStackSize, kWorkerAttributes, nullptr);
  // A negative result is an error code, not a thread id; the module then stays loaded without a
  // worker.
  if (thread >= 0) sceKernelStartThread(thread, argumentLength, argument);
  return 0;
}

extern "C" int module_stop(uint32_t /*argumentLength*/, void* /*argument*/) { return 0; }
