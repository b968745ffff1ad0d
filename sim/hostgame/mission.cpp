/*
 * Creates the mission's record in console memory and counts its timer down, finding it through the
 * mission slot on every frame.
 */
#include "mission.h"

#include "console/console.h"
#include "layout.h"
#include "memory_map.h"
#include "objects.h"
#include "state.h"

namespace hostgame {

void StartMission() {
  const uint32_t m = MissionRecord();
  ClearWords(m, kMissionRecordSize);
  sim::Poke32(m + kMissionNumber, 1);
  sim::Poke32(m + kMissionReward, static_cast<uint32_t>(kMissionRewardDollars));
  sim::Poke32(m + kMissionTimer, static_cast<uint32_t>(kMissionSeconds));
  sim::Poke32(At(kMissionSlot), m);
  Game.missionFrames = 0;
}

void MissionFrame() {
  const uint32_t m = sim::Peek32(At(kMissionSlot));
  if (m != MissionRecord()) return;  // no mission, or the slot was changed by a cheat
  // The count rises before the test, so the first second goes on the 60th frame; 300 seconds take
  // 18000 counted frames.
  if (++Game.missionFrames % kFramesPerMissionSecond != 0) return;
  const int32_t left = static_cast<int32_t>(sim::Peek32(m + kMissionTimer));
  if (left > 0) sim::Poke32(m + kMissionTimer, static_cast<uint32_t>(left - 1));
}

}  // namespace hostgame
