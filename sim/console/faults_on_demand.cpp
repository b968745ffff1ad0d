// Faults on demand: a test asks that the next calls of one kind fail, so
// failure paths are tested by asking for the fault, not by hoping for it.
#include "console/console_internal.h"

namespace sim {
namespace {

constexpr int kKinds = static_cast<int>(Injected::FolderRead) + 1;

struct InjectedFaults {
  int pending[kKinds] = {};    // calls of each kind still to fail
  uint32_t writeBudget = 0;    // bytes the stick still takes while short writes are pending
};
InjectedFaults gInjected;

}  // namespace

void ResetInjectedFaults() { gInjected = InjectedFaults{}; }

void InjectFault(Injected kind, int count, uint32_t bytes) {
  gInjected.pending[static_cast<int>(kind)] = count > 0 ? count : 0;
  if (kind == Injected::ShortWrite) gInjected.writeBudget = bytes;
}

bool TakeInjectedFault(Injected kind) {
  int& pending = gInjected.pending[static_cast<int>(kind)];
  if (pending == 0) return false;
  --pending;
  return true;
}

uint32_t WriteAllowance(uint32_t size) {
  if (gInjected.pending[static_cast<int>(Injected::ShortWrite)] == 0) return size;
  if (size <= gInjected.writeBudget) {
    gInjected.writeBudget -= size;
    return size;
  }
  uint32_t taken = gInjected.writeBudget;
  gInjected.writeBudget = 0;
  TakeInjectedFault(Injected::ShortWrite);
  return taken;
}

}  // namespace sim
