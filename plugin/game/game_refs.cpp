#include "game/game_refs.h"

#include "core/console_memory.h"
#include "core/kernel.h"
#include "game/address_translation.h"
#include "game/angles.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_version.h"
#include "game/physics_step.h"

namespace {

// The game's two getters, by build (index GameVersion). Each takes no
// argument and returns an object address or 0.
struct GameGetters {
  uint32_t playerObject;
  uint32_t playerCar;
};
constexpr GameGetters kGettersByBuild[] = {
    {0, 0},                    // no build recognised: nothing to call
    {0x08960424, 0x089602C8},  // build 1
    {0x0896075C, 0x08960600},  // build 2
};

// The wait while the game has no player object: one frame's time.
constexpr uint32_t kPlayerWaitMicros = 33333;

const GameGetters& Getters() {
  if (GameVersion != 1 && GameVersion != 2) return kGettersByBuild[0];
  return kGettersByBuild[GameVersion];
}

uint32_t CallGetter(uint32_t codeAddress) {
  if (codeAddress == 0) return 0;
  return CallGameRoutine(codeAddress, GameGlobalPointer);
}

}  // namespace

int GameVersion;
uint32_t GameGlobalPointer;
GameReferences GameRefs;
uint32_t ObjectCursor;

void InitGameMap() {
  GameVersion = 0;
  GameGlobalPointer = 0;
  InitGameAddresses();
  GameRefs = {};
  ObjectCursor = 0;
}

uint32_t FindPlayerObject() { return CallGetter(Getters().playerObject); }

uint32_t FindPlayerCar() { return CallGetter(Getters().playerCar); }

// The game's getters are the only validity check: no pointer is tested
// beyond being 0.
void RefreshGameRefs() {
  uint32_t player;
  while ((player = FindPlayerObject()) == 0) sceKernelDelayThread(kPlayerWaitMicros);
  GameRefs.PlayerObject = player;
  GameRefs.PlayerCar = FindPlayerCar();
  if (GameRefs.PlayerCar != 0) {
    GameRefs.MovingObject = GameRefs.PlayerCar;
    float vx = ReadFloat(GameRefs.PlayerCar + kVelocityX);
    float vy = ReadFloat(GameRefs.PlayerCar + kVelocityY);
    GameRefs.CarSpeed = FastSqrt(vx * vx + vy * vy);
  } else {
    GameRefs.MovingObject = player;
    GameRefs.CarSpeed = 0.0f;
  }
  PhysicsStep(player);
  if (GameRefs.PlayerCar != 0) PhysicsStep(GameRefs.PlayerCar);
  ObjectCursor = TranslateAddress(kPlacedObjectList);
}

void WritePlayerWord(uint32_t offset, uint32_t value) {
  uint32_t player = FindPlayerObject();
  if (player != 0) Write32(player + offset, value);
}
