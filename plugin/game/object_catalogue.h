// What construction mode says about an object id: the game's world objects
// are chosen by number, and this is the only hint of what a number shows.
// "CRASH" marks ids that make the game crash, "nothing" ids that show
// nothing.
#pragma once

#include <cstdint>

// The description of the object, or null for an id the catalogue does not
// know.
const char* ObjectDescription(int32_t id);
