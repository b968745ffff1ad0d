// The first rows of pages 100 and 200, which lead to each other: slot 100
// "Go to User Cheats" and slot 200 "Go to Cheat Maker".
#pragma once

#include "core/menu.h"

void GoToUserCheatsRow(RowContext& row, RowResult& result);
void GoToCheatMakerRow(RowContext& row, RowResult& result);
