#include "script/user_cheat_turns.h"

UserCheatTurnState UserCheatTurns;

void BeginUserCheatTurns() {
  if (!UserCheatTurns.someoneWaited) {
    for (bool& ran : UserCheatTurns.ranThisRound) ran = false;
  }
  UserCheatTurns.spent = 0;
  UserCheatTurns.someoneWaited = false;
}

bool HasRoomForARun() { return UserCheatTurns.spent <= kFrameScriptSteps - kMaxScriptSteps; }

bool TakeBodyTurn(int n) {
  if (UserCheatTurns.ranThisRound[n]) return false;
  if (!HasRoomForARun()) {
    UserCheatTurns.someoneWaited = true;
    return false;
  }
  UserCheatTurns.ranThisRound[n] = true;
  return true;
}

void CountRun() { UserCheatTurns.spent += ScriptRun.steps; }

void ClearUserCheatTurns() {
  const int32_t spent = UserCheatTurns.spent;
  UserCheatTurns = UserCheatTurnState{};
  UserCheatTurns.spent = spent;
}

void InitUserCheatTurns() { UserCheatTurns = UserCheatTurnState{}; }
