// The game's vehicle models: the model-info table it keeps in memory
// (28-byte records from model 170: name, id, kind, masses) and the colours it
// paints them in.
#pragma once

#include <cstdint>

namespace hostgame {

enum ModelKind : int16_t { kCar = 0, kBike = 1, kBoat = 2, kAircraft = 3, kTrailer = 4 };

// Record fields after the zero-terminated name.
constexpr uint32_t kModelNameBytes = 16;
constexpr uint32_t kModelId = 16;        // int16
constexpr uint32_t kModelKind = 18;      // int16 ModelKind
constexpr uint32_t kModelMass = 20;      // float
constexpr uint32_t kModelTurnMass = 24;  // float

// Writes the table at its place in the running build.
void WriteModelTable();
// The record of a model id in the running build, 0 outside the table.
uint32_t ModelRecord(int model);
// Whether the game rides a model as a bike (from the table's kind).
bool IsBikeModel(int model);
// Body colour of a model (red in the low byte).
uint32_t ModelColour(int model);

}  // namespace hostgame
