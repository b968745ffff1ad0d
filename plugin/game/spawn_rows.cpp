// Rhino and Trashmaster Cheat Spawns: each row picks the vehicle model that
// one of the game's own spawn cheats produces, and can enter that cheat's
// button sequence for the player.
#include <cstring>

#include "core/console_memory.h"
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/builtin_rows.h"
#include "game/game_addresses.h"
#include "game/model_names.h"

namespace {

struct SpawnRow {
  const char* label;
  GameAddress modelWord;     // the int16 model id the game's cheat spawns
  int32_t spawnButton;       // pressed alone, it enters the sequence
  const char* sequence;      // the game's button sequence of the cheat, 7 letters
  int32_t gameDefaultModel;  // the model the cheat spawns in the unmodified game
  const char* hint;
  bool spaceOnlyBeforeEdge;  // the trailing space is printed only left of the text edge
};

constexpr SpawnRow kRhinoRow = {"Rhino Cheat Spawns: ", kRhinoSpawnModelAddress, PSP_CTRL_RTRIGGER, "R1L2D1U",
                                246, " Press R1 to spawn  ", false};
constexpr SpawnRow kTrashmasterRow = {"Trashmaster Cheat Spawns: ", kTrashmasterSpawnModelAddress,
                                      PSP_CTRL_TRIANGLE, "1T1TRUD", 241, " Press TRIANGLE to spawn  ", true};

// The game's cheat-sequence buffer holds the letters and their terminator.
constexpr uint32_t kSequenceBytes = 8;

void EnterSequence(const char* sequence) {
  const uint32_t buffer = GameAddresses[kCheatSequenceAddress];
  for (uint32_t i = 0; i < kSequenceBytes; ++i) Write8(buffer + i, static_cast<uint8_t>(sequence[i]));
}

void RunSpawnRow(const SpawnRow& spawn, RowContext& row) {
  int32_t& model = SlotSettings[row.slot];
  const uint32_t modelWord = GameAddresses[spawn.modelWord];
  if (Loop.firstFrame) model = static_cast<int16_t>(Read16(modelWord));
  if (row.visible) {
    const int32_t gameModel = static_cast<int16_t>(Read16(modelWord));
    char name[kModelNameSize];
    ModelName(gameModel, name);
    Print(spawn.label);
    PrintFormatted("%d ", gameModel);
    Print(name);
    if (!spawn.spaceOnlyBeforeEdge || Overlay.cursorX < kTextRight) Print(" ");
  }
  if (row.selected) {
    CopyString(RowHint, spawn.hint);
    if ((Pad.mediumRepeat & PSP_CTRL_LEFT) && model > kFirstModelId) model = PrevModel(model);
    if ((Pad.mediumRepeat & PSP_CTRL_RIGHT) && model < kLastSpawnModelId) model = NextModel(model);
    if (Pad.pressed == spawn.spawnButton) EnterSequence(spawn.sequence);
  }
  // Only the colour: the row reads as enabled while it changes the game.
  if (row.visible) CheatSlots[row.slot] = model != spawn.gameDefaultModel ? 1 : 0;
  Write16(modelWord, static_cast<uint16_t>(model));
}

}  // namespace

void RhinoSpawnRow(RowContext& row, RowResult&) { RunSpawnRow(kRhinoRow, row); }

void TrashmasterSpawnRow(RowContext& row, RowResult&) { RunSpawnRow(kTrashmasterRow, row); }
