// The bound on nesting: statements and expressions are evaluated by
// recursion on the worker thread's stack, one level per nested statement or
// sub-expression.
#pragma once

#include "script/script_error.h"
#include "script/script_run.h"

// Counts its levels for as long as it lives.
class ScriptNesting {
 public:
  explicit ScriptNesting(int32_t levels = 1) : levels_(levels) { ScriptRun.depth += levels_; }
  ~ScriptNesting() { ScriptRun.depth -= levels_; }
  ScriptNesting(const ScriptNesting&) = delete;
  ScriptNesting& operator=(const ScriptNesting&) = delete;

  // False, with the error reported at position, once the bound is passed.
  bool Entered(const char* position) const {
    if (ScriptRun.depth <= kMaxScriptDepth) return true;
    ReportScriptError("nesting too deep, limit reached", position);
    return false;
  }

 private:
  int32_t levels_;
};
