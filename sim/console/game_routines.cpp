// Game routines registered at code addresses, and the plug-in's call of
// one with a global pointer. The routine receives the caller's global
// pointer and decides itself whether it is the right one.
#include <cstdio>

#include "console/console_internal.h"
#include "core/console_memory.h"

namespace sim {
namespace {

constexpr int kMaxRoutines = 64;

struct Routine {
  uint32_t codeAddress;
  GameRoutine routine;  // null: slot free
};
Routine gRoutines[kMaxRoutines];

Routine* FindRoutine(uint32_t codeAddress) {
  for (Routine& r : gRoutines)
    if (r.routine != nullptr && r.codeAddress == codeAddress) return &r;
  return nullptr;
}

}  // namespace

void ResetRoutines() {
  for (Routine& r : gRoutines) r = Routine{};
}

// A null routine removes the one at codeAddress.
void RegisterRoutine(uint32_t codeAddress, GameRoutine routine) {
  Routine* slot = FindRoutine(codeAddress);
  for (Routine& r : gRoutines)
    if (slot == nullptr && r.routine == nullptr) slot = &r;
  if (slot == nullptr) ConsoleBug("RegisterRoutine", "more game routines than the table holds");
  *slot = Routine{codeAddress, routine};
}

bool RoutineAt(uint32_t codeAddress) { return FindRoutine(codeAddress) != nullptr; }

uint32_t CallRoutineAt(uint32_t codeAddress, uint32_t globalPointer) {
  const Routine* r = FindRoutine(codeAddress);
  if (r == nullptr) {
    char report[160];
    std::snprintf(report, sizeof report, "fault: call of 0x%08X, where no game routine is (gp 0x%08X)",
                  static_cast<unsigned>(codeAddress), static_cast<unsigned>(globalPointer));
    RaiseFault(report);
    return 0;
  }
  return r->routine(globalPointer);
}

}  // namespace sim

extern "C" uint32_t CallGameRoutine(uint32_t codeAddress, uint32_t globalPointer) {
  sim::CheckTurn("CallGameRoutine");
  return sim::CallRoutineAt(codeAddress, globalPointer);
}
