// Whether construction mode is running: it pins the player, so gravity is
// switched off and Super Jump does nothing meanwhile. Construction mode sets
// it every frame from its row's enable byte; false until then.
#pragma once

extern bool ConstructionActive;
