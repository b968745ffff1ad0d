#include "game/physics_step.h"

// The refresh runs this before the slot walk, so what it applies is in place
// for the rows and for the game's next frame. Its branches belong to the
// rows whose effect needs it: walking speed on the player (slot 13),
// construction pinning on the player (slot 101), and rocket boost and hover
// on the vehicle (slots 18 and 19). Until those rows exist there is nothing
// to apply.
void PhysicsStep(uint32_t /*object*/) {}
