#include "game/model_names.h"

#include "core/console_memory.h"
#include "game/game_addresses.h"

namespace {

// Models the cheat spawns cannot produce: the game crashes or spawns nothing.
constexpr int32_t kUnchoosableModels[] = {185, 190, 191, 202, 214, 215, 219, 225, 233, 242, 247,
                                          248, 249, 250, 252, 257, 258, 264, 277, 278, 280};

bool IsUnchoosable(int32_t id) {
  for (int32_t model : kUnchoosableModels) {
    if (model == id) return true;
  }
  return false;
}

// Choosable ids have a name that does not start with '_'.
bool IsChoosable(int32_t id) {
  char name[kModelNameSize];
  ModelName(id, name);
  return name[0] != '_';
}

}  // namespace

void ModelName(int32_t id, char (&name)[kModelNameSize]) {
  if (IsUnchoosable(id)) {
    name[0] = '_';
    name[1] = '\0';
    return;
  }
  // The record is the game's; a name without its terminator is cut at the
  // record's end rather than read on into the next record.
  const uint32_t record = GameAddresses[kVehicleModelInfoAddress] +
                          static_cast<uint32_t>((id - kFirstModelId) * kModelInfoRecordSize);
  int length = 0;
  while (length < kModelNameSize - 1) {
    const char c = static_cast<char>(Read8(record + static_cast<uint32_t>(length)));
    if (c == '\0') break;
    name[length++] = c;
  }
  name[length] = '\0';
}

int32_t NextModel(int32_t id) {
  do {
    ++id;
  } while (!IsChoosable(id));
  return id;
}

int32_t PrevModel(int32_t id) {
  do {
    --id;
  } while (!IsChoosable(id));
  return id;
}
