// Faults on demand: a test asks that the next calls of one kind fail, so
// failure paths are tested by asking for the fault, not by hoping for it.
#include <algorithm>

#include "console/console_internal.h"

namespace sim {
namespace {

constexpr int kKinds = static_cast<int>(Injected::FolderRead) + 1;

struct InjectedFaults {
  int pending[kKinds] = {};    // calls of each kind still to fail
  uint32_t writeBudget = 0;    // bytes the stick still takes while short writes are pending
  int64_t stickRoom = -1;      // bytes files may still grow by; negative: no limit
  bool writeProtected = false;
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

void SetStickRoom(int64_t bytes) { gInjected.stickRoom = bytes < 0 ? -1 : bytes; }
int64_t StickRoom() { return gInjected.stickRoom; }
void SetStickWriteProtected(bool on) { gInjected.writeProtected = on; }
bool StickWriteProtected() { return gInjected.writeProtected; }

uint32_t StickRoomAllowance(int64_t position, int64_t fileSize, uint32_t size) {
  int64_t& room = gInjected.stickRoom;
  if (room < 0) return size;
  const int64_t end = position + size;
  const int64_t growth = end > fileSize ? end - std::max(position, fileSize) : 0;
  const int64_t taken = std::min(growth, room);
  room -= taken;
  return static_cast<uint32_t>(size - (growth - taken));
}

void GiveBackStickRoom(int64_t bytes) {
  if (gInjected.stickRoom >= 0) gInjected.stickRoom += bytes;
}

}  // namespace sim
