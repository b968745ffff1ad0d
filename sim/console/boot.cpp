// Boot and shutdown: a fresh console from every part, and a clean end of
// every plug-in thread still alive.
#include <cstdlib>

#include "console/console_internal.h"

namespace sim {
namespace {

bool gBooted = false;

void ShutdownAtExit() { Shutdown(); }

}  // namespace

bool Booted() { return gBooted; }

bool Boot(const BootOptions& options) {
  static const bool kShutdownRegistered = std::atexit(ShutdownAtExit) == 0;
  (void)kShutdownRegistered;
  Shutdown();
  if (!ResetMemoryStick(options.memoryStick)) return false;
  ResetMemory();
  ResetFaultReport();
  ResetInjectedFaults();
  ResetDisplay();
  InitPad();
  ResetPartitionMemory();
  ResetRoutines();
  ResetThreadTable();
  ResetClock();
  gBooted = true;
  return true;
}

void Shutdown() {
  if (!gBooted) return;
  CheckTurn("Shutdown");
  EndPluginThreads();
  UnloadModules();
  CloseAllFiles();
  ResetPartitionMemory();
  ResetThreadTable();
  gBooted = false;
}

}  // namespace sim
