#include "routines.h"

#include <cstdio>

#include "console/console.h"
#include "layout.h"
#include "state.h"

namespace hostgame {
namespace {

// The getter's code is "lw v0, slot(gp)": with a foreign gp it reads some
// other word and the caller gets a wild pointer, which on the console ends in
// a crash. Here it is reported as the fault it would become.
uint32_t LoadThroughGp(uint32_t callerGlobalPointer, uint32_t routine, uint32_t slot) {
  uint32_t gameGp = GlobalPointerOfBuild();
  if (callerGlobalPointer != gameGp) {
    char report[160];
    std::snprintf(report, sizeof report,
                  "fault: game routine 0x%08X called with global pointer 0x%08X (the game's is 0x%08X)",
                  routine, callerGlobalPointer, gameGp);
    sim::RaiseFault(report);
    return 0;
  }
  return sim::Peek32(slot);
}

uint32_t PlayerGetter(uint32_t gp) { return LoadThroughGp(gp, At(kPlayerGetter), At(kPlayerPointerSlot)); }
uint32_t VehicleGetter(uint32_t gp) { return LoadThroughGp(gp, At(kVehicleGetter), At(kPlayerVehicleSlot)); }

}  // namespace

void RegisterGetters() {
  sim::RegisterRoutine(At(kPlayerGetter), PlayerGetter);
  sim::RegisterRoutine(At(kVehicleGetter), VehicleGetter);
}

}  // namespace hostgame
