// Running a cheat's script, and the state of the run in progress: one run
// at a time, on the worker thread.
#pragma once

#include <cstdint>

struct ScriptRunState {
  uint32_t key;           // the running cheat's key: its body's offset in CheatText
  bool switchOffRequest;  // set by off() and teleport(): the cheat switches itself off
  bool closeMenuRequest;  // set by teleport(): the menu closes after the run
  bool vehicleMissing;    // pcar was read on foot: this statement's memory accesses do nothing
  bool heldByTeleport;    // a teleport() of this run held the worker thread while it moved a vehicle
  int32_t steps;          // interpreted work done so far in this run, in steps
  int32_t depth;          // statements and expressions being evaluated, one inside the other
};
extern ScriptRunState ScriptRun;

// A run stops with an error ("too many steps, limit reached") once it has
// done kMaxScriptSteps steps of work, so that no cheat holds the console's
// frame for much longer than one frame, however it is written; a failed
// cheat is run again in later frames, so this is also what it costs in
// each of them (and user_cheat_turns.h bounds the runs of one frame).
// A step is about the interpreter's work on one byte of text: a statement
// or an expression costs a few steps of its own and a step for each byte it
// scans, a function call more for finding its name and its arguments, a
// variable lookup a step for every kVariablesPerStep table entries it
// passes, the walk for comments a step for every kMemoryBytesPerStep bytes,
// and a memory or string function a step for every kMemoryBytesPerStep
// bytes it reads or writes, charged before it touches them. An object
// propagation walks the game's object pool and is charged a step for every
// kPoolWordsPerStep words it reads or writes there, as it goes (the walk
// ends where the run's bound would be passed). One step is 50
// to 80 host instructions in a release build, so the bound is about one
// console frame; a counting loop of 2000 empty passes, or of 900 passes of
// "sum += i * i;", stays within it (bench/plugin/script/script_limit_bench).
constexpr int32_t kMaxScriptSteps = 80000;
constexpr int32_t kStatementSteps = 2;
constexpr int32_t kExpressionSteps = 2;
constexpr int32_t kCallSteps = 16;
constexpr int32_t kVariablesPerStep = 8;
constexpr uint32_t kMemoryBytesPerStep = 8;
constexpr uint32_t kPoolWordsPerStep = 4;

// Adds steps to the run's work; false, with the error reported at
// position, once the run has passed the bound.
bool ChargeScriptSteps(int32_t steps, const char* position);
// Ends the run with the step error at position, as a charge past the bound
// does: for work that was cut short at the bound before it was done. False.
bool StopAtScriptStepBound(const char* position);
// Adds steps where no error can be reported: the next charge that can
// reports it.
inline void AddScriptSteps(int32_t steps) { ScriptRun.steps += steps; }
// How many bytes a memory or string function may still touch in this run,
// and how many words of the object pool a propagation may still read or
// write.
uint32_t AffordableScriptBytes();
uint32_t AffordablePoolWords();

// Statements and expressions nest by recursion on the worker thread's
// 0x4000-byte stack; deeper text is refused with an error. A level is one
// nested statement or sub-expression: a parenthesis, a block, a loop's or
// an if's statement, a unary operator, the right side of an assignment or
// of '?'. A chain of one precedence level (a + b - c ...) and an "else if"
// ladder take one level however long they are. A level takes at most about
// 230 bytes of console stack (a loop); a function call holds its own frames
// while its arguments are evaluated, so it counts two further levels. 40
// levels stay within 8.5 KB and leave the rest to the kernel and the
// functions (bench/plugin/script/measure-script-stack).
constexpr int32_t kMaxScriptDepth = 40;
constexpr int32_t kCallNestingLevels = 2;

// Start values: no run, no variables, no error text.
void InitScriptGlobals();

// Runs a cheat's body or switch-off part with the cheat's key: removes its
// comments in place once, then runs its statements up to the end of the
// text, a byte of value 1 or a '#'. A comment must close before limit, the
// end of the part's own text (null: the terminator), or it ends the text
// where it starts. True when every statement ran without error.
bool RunScript(char* start, uint32_t key, const char* limit = nullptr);
