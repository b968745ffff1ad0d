// Running a cheat's script, and the state of the run in progress: one run
// at a time, on the worker thread.
#pragma once

#include <cstdint>

struct ScriptRunState {
  uint32_t key;           // the running cheat's key: its body's offset in CheatText
  bool switchOffRequest;  // set by off() and teleport(): the cheat switches itself off
  bool closeMenuRequest;  // set by teleport(): the menu closes after the run
  bool vehicleMissing;    // pcar was read on foot: this statement's memory accesses do nothing
  int32_t loopPasses;     // loop bodies run so far in this run
  int32_t depth;          // statements and expressions being evaluated, one inside the other
};
extern ScriptRunState ScriptRun;

// A run stops with an error once its loops have run this many bodies in
// all, so a loop that never ends cannot hold the frame for ever.
constexpr int32_t kMaxLoopPasses = 100000;
// Statements and expressions nest by recursion on the worker thread's
// 0x4000-byte stack; deeper text is refused with an error. A level is one
// statement or sub-expression, at most about 256 bytes of console stack (a
// loop with its condition; an expression with an increment). A function
// call holds its own frames while its arguments are evaluated, about 500
// bytes more, so it counts two further levels. 40 levels stay within 10 KB
// and leave the rest to the frame loop, the slot walk and the functions.
constexpr int32_t kMaxScriptDepth = 40;
constexpr int32_t kCallNestingLevels = 2;

// Start values: no run, no variables, no error text.
void InitScriptGlobals();

// Runs a cheat's body or switch-off part with the cheat's key: removes its
// comments in place once, then runs its statements up to the end of the
// text, a byte of value 1 or a '#'. True when every statement ran without
// error.
bool RunScript(char* start, uint32_t key);
