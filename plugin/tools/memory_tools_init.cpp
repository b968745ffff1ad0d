/*
 * Runs the start-up of the capture list, then of the cheat maker.
 */
#include "tools/capture_list.h"
#include "tools/cheat_maker.h"
#include "tools/memory_tool_rows.h"

void InitMemoryTools() {
  InitCaptureList();
  InitCheatMaker();
}
