/*
 * Holds the flag that says construction mode is running, initially false.
 */
#include "game/construction_active.h"

bool ConstructionActive = false;
