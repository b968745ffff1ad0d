// The user cheats page (page 200): the File row, which chooses and reloads
// the current cheat file, and one row per user cheat, whose handler also
// runs every enabled cheat once per processed frame, menu open or not.
#pragma once

#include "core/menu.h"

// The user cheat row handler: slots 202 + n, and every slot without a
// handler of its own (for which it draws nothing and reports no status).
void UserCheatRow(RowContext& row, RowResult& result);

constexpr int kFileRowSlot = 201;
constexpr int kLastUserCheatSlot = 501;

// Slot 201: "File: " and the file's label. While selected, RIGHT/LEFT (slow
// repeat) step to the next or previous file of the cheat directory, which
// clears every user cheat's enable byte, and CROSS reloads the file, which
// keeps them; either way the page is rebuilt with the File row selected.
void FileRow(RowContext& row, RowResult& result);
