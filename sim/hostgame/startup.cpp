/*
 * Counts game frames since boot and runs each start-up stage when the count equals its frame:
 * first the kernel threads, later the player, vehicles, mission and display buffer. A reset takes
 * the threads out again through the ids kept in Game.
 */
#include "startup.h"

#include "console/console.h"
#include "layout.h"
#include "mission.h"
#include "player.h"
#include "state.h"
#include "vehicles.h"

namespace hostgame {
namespace {

struct ThreadPlan {
  const char* name;
  uint32_t entry;  // build-1 address
  int32_t stackSize;
  int32_t priority;
};

// In creation order, which is the kernel list's order: the main thread comes
// first among the threads that share the game's global pointer.
constexpr ThreadPlan kThreads[kGameThreads] = {
    {"threadmain", kMainThreadEntry, 0x20000, 0x20},
    {"mix sound thread", kSoundThreadEntry, 0x8000, 0x12},
    {"stream reader", kStreamThreadEntry, 0x4000, 0x30},
};

void StartGameThreads() {
  for (int i = 0; i < kGameThreads; ++i) {
    sim::GameThreadSpec spec{kThreads[i].name, kGameThreadAttributes, At(kThreads[i].entry),
                             kThreads[i].stackSize, GlobalPointerOfBuild(), kThreads[i].priority};
    Game.threadIds[i] = sim::AddGameThread(spec);
  }
  // Entry 0 of kThreads must stay the main thread, because its id is the one passed here.
  sim::SetGameMainThread(Game.threadIds[0]);
}

}  // namespace

bool StepStartUp() {
  // The count stops at UINT32_MAX; wrapping to 0 would make the equality tests below match again
  // and repeat the start-up.
  if (Game.framesSinceBoot < UINT32_MAX) ++Game.framesSinceBoot;
  if (Game.framesSinceBoot == kThreadsAppearFrame) StartGameThreads();
  if (Game.framesSinceBoot == kPlayerAppearsFrame) {
    SpawnPlayer();
    ParkStartingVehicles();
    StartMission();
    sim::SetDisplayBuffer(kGameDisplayBuffer, kDisplayStride, kPixelFormat8888);
  }
  return Game.framesSinceBoot >= kPlayerAppearsFrame;
}

void EndGameThreads() {
  for (int& id : Game.threadIds) {
    // An id of 0 means no thread, so a second call removes nothing.
    if (id > 0) sim::RemoveGameThread(id);
    id = 0;
  }
}

}  // namespace hostgame
