// The game's memory as it is when the game has loaded: its code words that
// others look at, its data at the running build's addresses, the model table
// and the world's objects.
#pragma once

#include <cstdint>

namespace hostgame {

constexpr float kGravityConstant = 0.008f;  // metres per frame per frame
constexpr float kNominalFrameStep = 100.0f / 59.94f;
constexpr float kDefaultCameraDistance = 5.0f;
constexpr uint8_t kStartHour = 10;
constexpr uint8_t kStartMinute = 30;

// Lays out everything for a fresh boot (or a reset) of the running build.
void LayOutMemory();

// Instruction words the game's code holds.
uint32_t LoadUpperImmediate(int reg, uint16_t value);
uint32_t OrImmediate(int reg, int source, uint16_t value);

}  // namespace hostgame
