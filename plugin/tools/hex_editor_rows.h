// The tools page rows that open the hex editor. Bound to their slots in the
// slot binding table.
#pragma once

#include "core/menu.h"

enum HexEditorSlot {
  kHexEditorSlot = 102,
  kHexEditPlayerObjectSlot = 103,
  kHexEditPlayerCarSlot = 104,
};

void HexEditorRow(RowContext& row, RowResult& result);             // "Hex Editor": asks for an address
void HexEditPlayerObjectRow(RowContext& row, RowResult& result);   // on the player's object
void HexEditPlayerCarRow(RowContext& row, RowResult& result);      // on the player's vehicle, when there is one
