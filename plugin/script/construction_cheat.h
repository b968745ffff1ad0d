// Construction mode's text: the "New Construction" user cheat it builds. The
// mode itself (game/construction_mode.h) chooses, turns and moves the
// object; this part appends the cheat's header when the first object is
// created, rewrites the line of the object being positioned in CheatText
// every frame, and saves the file when the object is released. Running that
// cheat every frame is what places the objects in the world.
//
// The cheat file keeps every byte it held: saves only add what construction
// appended behind it (SaveUserCheats), a line is saved only once released,
// and a load while an object is being positioned takes the text it was
// written into, so the object is dropped and the id screen comes back.
#pragma once

#include "core/menu.h"

// The handler of slot 101, "Construction Mode". Creation refuses, with a
// MessageLine text and the text and the file left as they were, when the
// table holds 297 cheats, when the header, a placement line and the
// terminator would not fit in the block, or when the text is not the whole
// file.
void ConstructionRow(RowContext& row, RowResult& result);
