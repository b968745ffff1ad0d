// Running a piece of cheat text: comments are removed in place on the first
// run, and the shortened text keeps an end mark (a byte of value 1) so that
// later runs stop there at once and copy nothing.
#include "script/script_run.h"

#include <cstring>

#include "script/script_error.h"
#include "script/script_statement.h"
#include "script/script_variables.h"

ScriptRunState ScriptRun;

void InitScriptGlobals() {
  ScriptRun = ScriptRunState{};
  ScriptVariables.count = 0;
  ScriptErrorText[0] = 0;
  ScriptErrorPosition = nullptr;
}

bool ChargeScriptSteps(int32_t steps, const char* position) {
  ScriptRun.steps += steps;
  if (ScriptRun.steps <= kMaxScriptSteps) return true;
  return StopAtScriptStepBound(position);
}

bool StopAtScriptStepBound(const char* position) {
  ScriptRun.steps = kMaxScriptSteps + 1;  // stays past the bound, and no sum can overflow
  ReportScriptError("too many steps, limit reached", position);
  return false;
}

namespace {

uint32_t StepsLeft() {
  const int32_t left = kMaxScriptSteps - ScriptRun.steps;
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

}  // namespace

uint32_t AffordableScriptBytes() { return StepsLeft() * kMemoryBytesPerStep; }
uint32_t AffordablePoolWords() { return StepsLeft() * kPoolWordsPerStep; }

namespace {

constexpr char kEndMark = 1;

bool EndsText(char c) { return c == 0 || c == kEndMark || c == '#'; }

// Copies the text down over its comments and returns where the cleaned text
// ends. removed tells whether anything was taken out. A comment that is not
// closed before limit ends the text where it starts: the copy never reaches
// past the text's own part of the file.
char* RemoveComments(char* text, const char* limit, bool& removed) {
  char* read = text;
  char* write = text;
  removed = false;
  while (!EndsText(*read)) {
    if (read[0] == '/' && (read[1] == '/' || read[1] == '*')) {
      removed = true;
      // A line comment keeps its line feed in the text.
      char* next = read[1] == '/' ? std::strchr(read + 2, '\n') : std::strstr(read + 2, "*/");
      if (next == nullptr || (limit != nullptr && next >= limit)) break;
      read = read[1] == '/' ? next : next + 2;
      continue;
    }
    *write++ = *read++;
  }
  return write;
}

}  // namespace

bool RunScript(char* start, uint32_t key, const char* limit) {
  ScriptRun.key = key;
  ScriptRun.switchOffRequest = false;
  ScriptRun.closeMenuRequest = false;
  ScriptRun.vehicleMissing = false;
  ScriptRun.heldByTeleport = false;
  ScriptRun.steps = 0;
  ScriptRun.depth = 0;

  bool removed = false;
  char* end = RemoveComments(start, limit, removed);
  char stop = *end;
  *end = 0;
  // The walk over the text for comments is work of this run too (later runs
  // walk it again unless a comment was taken out).
  AddScriptSteps(static_cast<int32_t>(static_cast<uint32_t>(end - start) / kMemoryBytesPerStep));

  bool ok = true;
  const char* cursor = start;
  while (*cursor) {
    StatementResult result = ExecuteStatement(cursor, true);
    if (result == StmtOk) continue;
    if (result == StmtContinue) {
      ReportScriptError("'continue' not inside a loop", cursor);
    } else if (result != StmtError) {
      ReportScriptError("'break' not inside a loop", cursor);
    }
    ok = false;
    break;
  }

  *end = removed ? kEndMark : stop;
  return ok;
}
