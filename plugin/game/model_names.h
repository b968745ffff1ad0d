// Vehicle model names as the spawn rows show them, and stepping over the
// models the game's cheat spawns cannot produce.
#pragma once

#include <cstdint>

constexpr int kFirstModelId = 170;  // the model-info table starts here
constexpr int kLastSpawnModelId = 279;
constexpr int kModelInfoRecordSize = 28;
constexpr int kModelNameSize = kModelInfoRecordSize;  // name and terminator fit one record

// The name of a vehicle model into name: "_" for an id that cannot be
// chosen, else the name at the start of its model-info record, read from
// the game's memory and cut at the record's end.
void ModelName(int32_t id, char (&name)[kModelNameSize]);
// The nearest choosable id above or below id (its name does not begin with
// "_"). No bound of their own: callers keep the id within 170..279.
int32_t NextModel(int32_t id);
int32_t PrevModel(int32_t id);
