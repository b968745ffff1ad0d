#include "module/module_entry.h"

#include "capture/capture_rows.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "module/worker_thread.h"
#include "game/cheat_state.h"
#include "game/construction_mode.h"
#include "game/game_refs.h"
#include "script/object_placement.h"
#include "script/pseudo_random.h"
#include "script/script_run.h"
#include "script/user_cheat_turns.h"
#include "script/user_cheats.h"
#include "tools/hex_editor.h"
#include "tools/capture_list.h"
#include "tools/cheat_maker.h"

namespace {

// The worker thread as the kernel lists it.
constexpr char kWorkerName[] = "JXQFrobnicator";
constexpr int kWorkerPriority = 24;
constexpr int kWorkerStackSize = 0x4000;
constexpr uint32_t kWorkerAttributes = 0;

}  // namespace

// Every part's start values, in one list: a global that a fresh start must
// reset is reset by one of these, and by nothing else.
void InitGlobals() {
  InitOverlay();            // core: Overlay
  InitPad();                // core: Pad and the pad's history
  InitMenuGlobals();        // core: CheatSlots, SlotSettings, Menu, PublishedMenuOpen, RowHint, MessageLine
  InitLoopState();          // core: Loop
  InitGameMap();            // game: GameVersion, GameGlobalPointer, GameAddresses, GameRefs, ObjectCursor
  InitCheatState();         // game: PlayerCheats, VehicleCheats
  InitConstructionState();  // game: Construction, ConstructionActive
  InitUserCheatGlobals();   // script: CheatText, UserCheatTable, the cheat file's path and label
  InitScriptGlobals();      // script: ScriptRun, ScriptVariables, the error text
  InitObjectPlacement();    // script: PlacementOffset, SelectedObject
  InitUserCheatTurns();     // script: UserCheatTurns
  InitPseudoRandom();       // script: PseudoRandom
  InitHexEditorGlobals();   // tools: HexCursor, HexSnapshot
  InitCaptureList();        // tools: Captures
  InitCheatMaker();         // tools: MakerAddress
  InitCaptureGlobals();     // capture: Recorder
}

extern "C" int module_start(uint32_t argumentLength, void* argument) {
  InitGlobals();
  const int thread =
      sceKernelCreateThread(kWorkerName, WorkerThread, kWorkerPriority, kWorkerStackSize, kWorkerAttributes, nullptr);
  if (thread >= 0) sceKernelStartThread(thread, argumentLength, argument);
  return 0;
}

extern "C" int module_stop(uint32_t /*argumentLength*/, void* /*argument*/) { return 0; }
