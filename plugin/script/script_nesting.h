// The bound on nesting: statements and expressions are evaluated by
// recursion on the worker thread's stack, one level per nested statement or
// sub-expression.
#pragma once

#include "script/script_error.h"
#include "script/script_run.h"

// Counts one level for as long as it lives.
class ScriptNesting {
 public:
  ScriptNesting() { ++ScriptRun.depth; }
  ~ScriptNesting() { --ScriptRun.depth; }
  ScriptNesting(const ScriptNesting&) = delete;
  ScriptNesting& operator=(const ScriptNesting&) = delete;

  // False, with the error reported at position, once the bound is passed.
  bool Entered(const char* position) const {
    if (ScriptRun.depth <= kMaxScriptDepth) return true;
    ReportScriptError("nesting too deep, limit reached", position);
    return false;
  }
};
