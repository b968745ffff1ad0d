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

// Zeroes, or copies, size bytes of console memory a word at a time, as the
// game's records are made and moved.
void ClearWords(uint32_t address, uint32_t size);
void CopyWords(uint32_t to, uint32_t from, uint32_t size);

}  // namespace hostgame
