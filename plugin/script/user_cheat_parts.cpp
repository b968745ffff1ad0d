/*
 * Runs a cheat's two parts through RunScript under one key, so both see the same variables.
 */
#include "script/user_cheat_parts.h"

#include "script/script_run.h"

uint32_t PartEnd(const UserCheat& cheat, bool switchOffPart) {
  return switchOffPart || !HasSwitchOffPart(cheat) ? cheat.end : cheat.offMark;
}

namespace {

bool RunPart(uint32_t start, const UserCheat& cheat, bool switchOffPart) {
  return RunScript(CheatText + start, cheat.bodyStart, CheatText + PartEnd(cheat, switchOffPart));
}

}  // namespace

bool RunCheatBody(const UserCheat& cheat) { return RunPart(cheat.bodyStart, cheat, false); }

bool RunCheatSwitchOffPart(const UserCheat& cheat) {
  // Without the part RunScript is not called, and ScriptRun keeps its last state.
  return !HasSwitchOffPart(cheat) || RunPart(cheat.offStart, cheat, true);
}
