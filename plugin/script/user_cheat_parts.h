// The two pieces of a user cheat that run: its body, every frame while it
// is on, and its switch-off part, once when it is switched off. The page's
// rows and the desktop checker both run cheats through these, so both
// decide alike what a cheat's parts are.
#pragma once

#include <cstdint>

#include "script/user_cheats.h"

inline bool HasSwitchOffPart(const UserCheat& cheat) { return cheat.offMark != kNoSwitchOffPart; }

// Where the comments of a part may reach to: the body's own text ends at
// "#off", the switch-off part's at the cheat's end.
uint32_t PartEnd(const UserCheat& cheat, bool switchOffPart);

// RunScript on the body, with the cheat's key.
bool RunCheatBody(const UserCheat& cheat);
// RunScript on the switch-off part, with the same key; true when the cheat
// has none.
bool RunCheatSwitchOffPart(const UserCheat& cheat);
