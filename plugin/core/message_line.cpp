#include "core/menu.h"
#include "core/overlay.h"

char MessageLine[kMessageLineSize];

// Line 1 whether or not the menu is open: loader errors must be seen.
void PrintMessageLine() {
  SetCursorCell(0, 1);
  if (MessageLine[0] == '\0') return;
  Overlay.foreground = kRed;
  Print(MessageLine);
}
