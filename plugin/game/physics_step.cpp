#include "game/physics_step.h"

#include "game/construction_mode.h"
#include "game/game_refs.h"
#include "game/vehicle_physics.h"

// The refresh runs this before the slot walk, so what it applies is in place
// for the rows and for the game's next frame. Its branches belong to the
// rows whose effect needs it: walking speed on the player (slot 13), then
// construction pinning on the player (slot 101), and rocket boost and hover
// on the vehicle (slots 18 and 19). Any other object is left alone.
void PhysicsStep(uint32_t object) {
  if (object == GameRefs.PlayerObject) {
    PlayerCheatPhysics(object);
    PinPlayer(object);
  } else if (object != 0 && object == GameRefs.PlayerCar) {
    VehicleCheatPhysics(object);
  }
  EndCheatPhysics();
}
