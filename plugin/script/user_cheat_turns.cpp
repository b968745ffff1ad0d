#include "script/user_cheat_turns.h"

UserCheatTurnState UserCheatTurns;

void BeginUserCheatTurns() {
  if (!UserCheatTurns.someoneWaited) {
    for (bool& ran : UserCheatTurns.ranThisRound) ran = false;
  }
  UserCheatTurns.spent = 0;
  UserCheatTurns.someoneWaited = false;
}

namespace {

// True when a run may start; a run that may not waits, and the round goes
// on until it has had its turn.
bool RoomForARun() {
  if (UserCheatTurns.spent <= kFrameScriptSteps - kMaxScriptSteps) return true;
  UserCheatTurns.someoneWaited = true;
  return false;
}

}  // namespace

bool TakeBodyTurn(int n) {
  if (UserCheatTurns.ranThisRound[n] || !RoomForARun()) return false;
  UserCheatTurns.ranThisRound[n] = true;
  return true;
}

bool TakeSwitchOffPartTurn() { return RoomForARun(); }

void CountRun() { UserCheatTurns.spent += ScriptRun.steps; }

void ClearUserCheatTurns() {
  const int32_t spent = UserCheatTurns.spent;
  UserCheatTurns = UserCheatTurnState{};
  UserCheatTurns.spent = spent;
}

void InitUserCheatTurns() { UserCheatTurns = UserCheatTurnState{}; }
