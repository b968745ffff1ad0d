// The mission the player is on from the start: a record the game allocates
// when the player appears, found through the mission slot of the game's
// small data, with a timer that counts the seconds of game time left.
#pragma once

#include <cstdint>

namespace hostgame {

constexpr int32_t kMissionSeconds = 300;
constexpr int32_t kMissionRewardDollars = 500;
constexpr uint32_t kFramesPerMissionSecond = 60;

void StartMission();
// Counts the timer down by one for every 60 game frames, to 0.
void MissionFrame();

}  // namespace hostgame
