// Never Fall Off Your Bike: four instructions of the game's fall-off test are
// replaced by one that answers "stays on" while the player rides a bike, and
// the game's own instruction is put back as soon as that ends.
#include "core/console_memory.h"
#include "core/overlay.h"
#include "game/address_translation.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_objects.h"

namespace {

// li v0, 0: the test's result register set to "does not fall off".
constexpr uint32_t kPatchWord = 0x24020000;

void WriteAllSites(uint32_t word) {
  for (uint32_t site : kCodePatchSites) Write32(TranslateAddress(site), word);
}

}  // namespace

// The four sites hold the same instruction, so the one word saved from the
// first restores all of them. Once saved it is written back every frame the
// patch is not wanted, which rewrites the game's own word.
void NeverFallOffBikeRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  if (row.enabled && IsBike(GameRefs.PlayerCar)) {
    const uint32_t found = Read32(TranslateAddress(kCodePatchSites[0]));
    if (found != kPatchWord) {
      VehicleCheats.savedBikeWord = found;
      WriteAllSites(kPatchWord);
    }
  } else if (VehicleCheats.savedBikeWord != 0) {
    WriteAllSites(VehicleCheats.savedBikeWord);
  }
  if (row.visible) Print("Never Fall Off Your Bike");
}
