// The damage states the "Your Car Is" row holds a vehicle in, by the health
// it writes: the game shows steam, smoke or fire from the health alone.
#pragma once

struct CarState {
  const char* name;  // as printed after "Your Car Is: "
  float health;      // written to the vehicle every frame
};

constexpr int kCarStateCount = 5;
constexpr int kIndestructible = 0;
constexpr int kAlwaysOnFire = 4;
extern const CarState CarStates[kCarStateCount];
