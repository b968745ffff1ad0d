// The user cheats' share of a frame pass. Every run has its own work bound
// (kMaxScriptSteps); the runs of one frame pass share a budget besides, so
// that no file of cheats holds the frame however many of its cheats are on:
// a cheat's run starts only while the runs before it in this frame pass left
// room for a whole run, and a cheat that finds no room waits for a later
// frame pass without running. Waiting goes in turn: a cheat that ran is not
// run again until every waiting cheat has had its turn (a round ends with
// the first frame pass in which no cheat had to wait), so with too much work
// for one frame every cheat still runs once every few frames, in file order,
// and none fails because of another's work. The cheats of a frame pass
// whose runs fit the budget all run, once each, as they would without it.
#pragma once

#include <cstdint>

#include "script/script_run.h"
#include "script/user_cheats.h"

// The runs of one frame pass together do at most this much work, two runs'
// bounds: about two console frames. A run starts only while the runs before
// it in the frame pass did at most one run's bound.
constexpr int32_t kFrameScriptSteps = 2 * kMaxScriptSteps;

struct UserCheatTurnState {
  int32_t spent;      // steps done by this frame pass's runs
  bool someoneWaited;  // a cheat found no room in this frame pass
  bool ranThisRound[kMaxUserCheats];
  // The last run of the cheat's body failed: shown while it waits.
  bool lastRunFailed[kMaxUserCheats];
  // The cheat was switched off in a frame pass without room for its
  // switch-off part, which then runs in its first turn with room.
  bool switchOffPartOwed[kMaxUserCheats];
};
extern UserCheatTurnState UserCheatTurns;

// At the start of every frame pass, before any cheat runs.
void BeginUserCheatTurns();

// Cheat n's body may run now: it has not run in this round and the frame
// pass has room. Otherwise it waits (false).
bool TakeBodyTurn(int n);
// A switch-off part may run now: the frame pass has room. Otherwise it
// waits as a body does (false).
bool TakeSwitchOffPartTurn();
// After every run: the run's work counts toward the frame pass.
void CountRun();

// Another file is current: nothing of the old one's turns is kept.
void ClearUserCheatTurns();

// Start values: no work spent, every cheat's turn free, nothing owed.
void InitUserCheatTurns();
