// The worker thread: start-up, the wait for the game, the frame loop and
// unloading. The frame's steps run in a fixed order; each subsystem's part is
// one call at its place.
#include "module/worker_thread.h"

#include "capture/video_recorder.h"
#include "core/console_memory.h"
#include "core/font.h"
#include "core/game_threads.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/vblank.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_version.h"
#include "script/cheat_file.h"
#include "script/object_placement.h"
#include "script/user_cheat_turns.h"
#include "script/user_cheats.h"

namespace {

constexpr uint32_t kStartDelayMicros = 10000;
constexpr uint32_t kGamePollMicros = 200000;
constexpr int kDirectoryMode = 0777;
constexpr int kSamplingCycle = 0;  // one sample per vertical blank
constexpr int kSamplingAnalog = 1;

// User cheat files: list ms0:/cheats/jxq, select its first file (listing
// index 0) and load it (the loader with argument 1, which reads the file).
void LoadFirstCheatFile() {
  SelectCheatFile(0);
  LoadUserCheats(true);
}
// The video recorder's seam: the file being recorded, which already ends in
// its trailer, is closed.
void FinishVideo() { CloseVideo(); }

// The game's presence, with what the thread search found stored where the
// game layer keeps it.
bool GamePresent() {
  GameThreadSearch found = {GameVersion, GameGlobalPointer};
  const bool present = FindGameThreads(found);
  GameVersion = found.version;
  GameGlobalPointer = found.globalPointer;
  return present;
}

void StopVideoRecording() {
  if (!Loop.videoRecording) return;
  FinishVideo();
  Loop.videoRecording = false;
}

// The recorder slows the game down and hides its HUD while it records, so
// an unload during a recording puts the game speed and the HUD back. No game
// thread needs resuming: only the tools suspend one, around their own work.
[[noreturn]] void Unload() {
  if (Loop.videoRecording) {
    FinishVideo();
    WriteFloat(GameAddresses[kTimeScaleAddress], 1.0f);
    RestoreRecorderDisplay();
  }
  FreeUserCheats();
  sceKernelExitDeleteThread(0);
  __builtin_unreachable();
}

}  // namespace

// ---- The thread's course, step by step -----------------------------------------

void StartUp() {
  SetMenuColours();
  // An existing directory is no error; a failure shows when the cheat file loads.
  sceIoMkdir("ms0:/cheats", kDirectoryMode);
  sceIoMkdir("ms0:/cheats/jxq", kDirectoryMode);
  BuildFont();
  LoadFirstCheatFile();
  SetPage(kBuiltinCheatsPage, false);
  sceCtrlSetSamplingCycle(kSamplingCycle);
  sceCtrlSetSamplingMode(kSamplingAnalog);
  Menu.promptState = kNoPrompt;
}

// The menu is shown open after every attach.
bool AttachToGame() {
  if (!GamePresent() || FindPlayerObject() == 0) return false;
  TranslateGameAddresses();
  Menu.menuOpen = true;
  return true;
}

void BeginFramePass() {
  RefreshGameRefs();
  ClearPlacementOffset();  // the objects placed this frame start at offset 0
  BeginUserCheatTurns();   // the user cheats' share of this frame starts unspent
}

FrameOutcome FramePass() {
  if (!GamePresent()) {
    StopVideoRecording();
    return FrameOutcome::GameGone;
  }
  // Another buffer on display (cut scene, loading): skip the frame whole, and
  // let vehicle code see no buttons.
  if (!QueryFrameBuffer()) {
    Pad.gameButtons = 0;
    return FrameOutcome::Continue;
  }
  PrintMessageLine();
  ReadPad(Pad);
  Pad.gameButtons = Pad.held;
  Pad.analogXFraction = static_cast<float>(Pad.analogX / 100.0);
  Pad.analogYFraction = static_cast<float>(Pad.analogY / 100.0);
  if (!QueryFrameBuffer()) return FrameOutcome::Continue;
  BeginFramePass();
  BeginMenuFrame();
  WalkMenuSlots();
  const bool unload = EndMenuFrame();
  Loop.firstFrame = false;
  return unload ? FrameOutcome::Unload : FrameOutcome::Continue;
}

int WorkerThread(uint32_t /*argumentLength*/, void* /*argument*/) {
  sceKernelDelayThread(kStartDelayMicros);
  StartUp();
  for (;;) {
    while (!AttachToGame()) sceKernelDelayThread(kGamePollMicros);
    FrameOutcome outcome;
    do {
      WaitVblank();
      outcome = FramePass();
    } while (outcome == FrameOutcome::Continue);
    if (outcome == FrameOutcome::Unload) Unload();
  }
}
