// The one way to boot "a console with the game and the plug-in": the
// simulated console on a memory stick (a temporary one unless a folder is
// given), then the stand-in game in a build, then the plug-in, started the
// way the caller drives it. jxqsim, jxqcheat, the benchmarks, the fuzz
// targets and the tests' fixtures all boot through here, and drive frames
// through the composition root's named steps (module/worker_thread.h).
// No picture files, no window: it links the console, the game and the
// plug-in only. One console exists per process, so one boot at a time.
#pragma once

#include <cstdint>
#include <string>

namespace harness {

// How the plug-in starts, if at all.
enum class PluginStart {
  None,     // the console (and the game) alone
  Globals,  // the plug-in's globals at their start values (InitGlobals), nothing runs
  Steps,    // InitGlobals and the worker thread's StartUp, without the thread: the caller runs the steps
  Thread,   // module_start: the worker thread, as the firmware loader starts the module
  Stick,    // the modules the stick's boot configuration lists, or else the linked plug-in's module_start
};

struct BootPlan {
  // Host folder that is ms0:/; empty: a temporary stick, removed by
  // Shutdown. Booting again on Stick() keeps that stick.
  std::string memoryStick = "";
  int build = 0;            // the stand-in game's build, 1 or 2; 0: no game
  // The game's heap seed: 0 keeps every record at its fixed place; another
  // number moves the allocated records as another boot would (hostgame/game.h).
  uint32_t seed = 0;
  PluginStart plugin = PluginStart::None;
  std::string firmware = "";  // with Stick: the firmware folder whose boot configuration lists the modules
  // With Stick: a module file (the console module, or a host one) that the
  // boot installs on the stick as ms0:/dh/kd/jxqfrobnicator.prx, lists in the
  // boot configuration and has the firmware loader load; the boot fails when
  // the loader does not start it. Empty: the file that the environment
  // variable JXQ_MODULE_FILE names, if any, else the stick as it is.
  std::string moduleFile = "";
  // Runs after the console is up, before the game and the plug-in start:
  // puts on the stick what the caller wants there. False with `error` set
  // stops the boot.
  bool (*prepareStick)(const std::string& memoryStick, std::string* error) = nullptr;
};

// A fresh console booted as planned. False with `error` (when given) saying
// what failed; the console is then shut down and a temporary stick removed.
bool Boot(const BootPlan& plan, std::string* error = nullptr);
// The stand-in game and the plug-in on the console booted already, for
// callers that put files or a game of their own on it first. StartGame is
// false for a build other than 1 and 2.
bool StartGame(int build, uint32_t seed = 0);
void StartPlugin(PluginStart how);
// Ends every plug-in thread, releases the console and removes the stick if
// Boot made it. Safe to call when nothing is booted.
void Shutdown();

// The memory stick's host folder.
const std::string& Stick();

// A memory stick folder of its own in the system's temporary folder, made
// empty; empty when none could be made.
std::string MakeTemporaryStick();

// Runs console frames, at most maxFrames, until the plug-in is attached to
// the game: with the worker thread, until it has processed its first frame
// (the game's build known, the player found); with the steps, until
// AttachToGame holds. True when it did.
bool RunUntilAttached(int maxFrames);

}  // namespace harness
