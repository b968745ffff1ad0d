#include "script/script_statement.h"

#include "script/script_error.h"
#include "script/script_expression.h"
#include "script/script_nesting.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "script/script_variables.h"

namespace {

bool Condition(const char* start, const char* end, bool& truth) {
  ScriptValue value = IntegerValue(0);
  if (!EvaluateExpression(start, end, value)) return false;
  truth = IsTrue(value);
  return true;
}

// The scans of statement text, a step a byte.
const char* Scan(const char* p, const char* stops) {
  const char* at = ScanToAny(p, stops);
  AddScriptSteps(static_cast<int32_t>(at - p));
  return at;
}
const char* Skip(const char* p) {
  const char* at = SkipBlanks(p);
  AddScriptSteps(static_cast<int32_t>(at - p));
  return at;
}

StatementResult Fail(const char* message, const char* position) {
  ReportScriptError(message, position);
  return StmtError;
}

// p stands after the keyword. An "else if" ladder is walked in one loop, as
// the statements "if" that its "else" branches are: each runs its condition
// only while no earlier branch was taken, and the result is that of the last
// branch to give one other than StmtOk (only a taken branch can), as the
// nested statements would hand it outwards.
StatementResult If(const char*& p, bool execute) {
  StatementResult result = StmtOk;
  for (;;) {
    if (*p != '(') return Fail("'if' must be followed by an expression in parenthesis", p);
    const char* close = Scan(p + 1, ")");
    if (*close == 0) return Fail("missing closing parenthesis for 'if' statement", close);
    bool condition = false;
    if (execute && !Condition(p + 1, close, condition)) return StmtError;
    p = close + 1;
    StatementResult branch = ExecuteStatement(p, execute && condition);
    if (branch == StmtError) return branch;
    if (branch != StmtOk) result = branch;
    const char* keyword = p;
    if (!MatchKeyword(p, "else")) return result;
    AddScriptSteps(static_cast<int32_t>(p - keyword));
    execute = execute && !condition;
    const char* statement = p;
    if (!MatchKeyword(p, "if")) {
      StatementResult otherwise = ExecuteStatement(p, execute);
      return otherwise != StmtOk ? otherwise : result;
    }
    // The "if" after "else" is a statement of its own.
    ScriptRun.vehicleMissing = false;
    if (!ChargeScriptSteps(kStatementSteps + static_cast<int32_t>(p - statement), statement)) return StmtError;
  }
}

// A loop header, read: the condition (none for an empty for condition,
// which is true) and the step (for loops only; none when empty).
struct LoopHeader {
  const char* keyword;
  const char* condition;
  const char* conditionEnd;
  const char* step;
  const char* stepEnd;
};

// p stands on the body. Runs the loop and leaves p after the body.
StatementResult Loop(const LoopHeader& loop, const char*& p, bool execute) {
  const char* body = p;
  if (!execute) return ExecuteStatement(p, false) == StmtError ? StmtError : StmtOk;
  const char* bodyEnd = nullptr;
  StatementResult result = StmtOk;
  for (;;) {
    bool truth = true;
    if (loop.condition != nullptr && !Condition(loop.condition, loop.conditionEnd, truth)) return StmtError;
    if (!truth) break;
    const char* q = body;
    StatementResult pass = ExecuteStatement(q, true);
    bodyEnd = q;
    if (pass == StmtError) return pass;
    if (pass == StmtBreak) break;
    if (pass == StmtBreakOuter || pass == StmtContinueOuter) {
      result = pass == StmtBreakOuter ? StmtBreak : StmtContinue;
      break;
    }
    ScriptValue ignored = IntegerValue(0);
    if (loop.step != nullptr && !EvaluateExpression(loop.step, loop.stepEnd, ignored)) return StmtError;
  }
  if (bodyEnd == nullptr) {
    // The condition was false at once: walk the body to find its end.
    bodyEnd = body;
    if (ExecuteStatement(bodyEnd, false) == StmtError) return StmtError;
  }
  p = bodyEnd;
  return result;
}

StatementResult While(const char* keyword, const char*& p, bool execute) {
  if (*p != '(') return Fail("'while' must be followed by an expression in parenthesis", p);
  const char* close = Scan(p + 1, ");");
  if (*close != ')') return Fail("missing closing parenthesis after 'while' statement", close);
  LoopHeader loop = {keyword, p + 1, close, nullptr, nullptr};
  p = close + 1;
  return Loop(loop, p, execute);
}

StatementResult For(const char* keyword, const char*& p, bool execute) {
  if (*p != '(') return Fail("'for' must be followed by an expression in parenthesis", p);
  const char* init = Skip(p + 1);
  const char* initEnd = Scan(init, ";)");
  if (*initEnd != ';') return Fail("wrong number of semicolons in 'for' statement", initEnd);
  const char* condition = Skip(initEnd + 1);
  const char* conditionEnd = Scan(condition, ";)");
  if (*conditionEnd != ';') return Fail("wrong number of semicolons in 'for' statement", conditionEnd);
  const char* step = Skip(conditionEnd + 1);
  const char* stepEnd = Scan(step, ";)");
  if (*stepEnd == ';') return Fail("too many semicolons in 'for' statement", stepEnd);
  if (*stepEnd == 0) return Fail("missing closing parenthesis after 'for' statement", stepEnd);
  ScriptValue ignored = IntegerValue(0);
  if (execute && init != initEnd && !EvaluateExpression(init, initEnd, ignored)) return StmtError;
  LoopHeader loop = {keyword, condition != conditionEnd ? condition : nullptr, conditionEnd,
                     step != stepEnd ? step : nullptr, stepEnd};
  p = stepEnd + 1;
  return Loop(loop, p, execute);
}

StatementResult Jump(const char*& p, bool execute, StatementResult jump, const char* message) {
  if (*p != ';') return Fail(message, p);
  ++p;
  return execute ? jump : StmtOk;
}

// Declares whether or not execution is on: a declaration in a skipped
// branch still creates its variable. There is no initial value.
StatementResult Static(const char*& p) {
  const char* name = p;
  const char* nameEnd = Scan(p, " \t\r\n;{}");
  if (*nameEnd == '{') return Fail("missing ; before {", nameEnd);
  if (*nameEnd == '}') return Fail("missing ; before }", nameEnd);
  ScriptVar* var = nullptr;
  switch (FindVariable(name, nameEnd, true, &var)) {
    case kVariableTableFull: return Fail("too many variables, limit reached", name);
    case kVariableInvalidName:
    case kVariableUndeclared: return Fail("invalid variable name", name);
    case kVariableFound: break;
  }
  p = *nameEnd ? nameEnd + 1 : nameEnd;
  return StmtOk;
}

// After a break or continue inside it, a block walks its remaining
// statements with execution off and hands the result on from its '}'.
StatementResult Block(const char*& p, bool execute) {
  ++p;
  StatementResult carried = StmtOk;
  for (;;) {
    p = Skip(p);
    if (*p == '}') {
      ++p;
      return carried;
    }
    if (*p == 0) return Fail("missing closing }", p);
    StatementResult result = ExecuteStatement(p, execute);
    if (result == StmtError) return result;
    if (result != StmtOk) {
      carried = result;
      execute = false;
    }
  }
}

StatementResult Expression(const char*& p, bool execute) {
  const char* end = Scan(p, ";{}");
  if (*end == '{') return Fail("missing ; before {", end);
  if (*end == '}') return Fail("missing ; before }", end);
  ScriptValue ignored = IntegerValue(0);
  if (execute && !EvaluateExpression(p, end, ignored)) return StmtError;
  p = *end ? end + 1 : end;
  return StmtOk;
}

}  // namespace

namespace {

enum StatementKind {
  kIf,
  kElse,
  kWhile,
  kFor,
  kBreak,
  kContinue,
  kBreakBreak,
  kBreakContinue,
  kStatic,
  kEmpty,
  kBlock,
  kExtraBrace,
  kExpression,
};

struct KeywordStatement {
  const char* keyword;
  StatementKind kind;
};

// In the order they are tried: "break" before the longer keywords that
// begin with it, which the keyword rule tells apart.
constexpr KeywordStatement kKeywordStatements[] = {
    {"if", kIf},       {"else", kElse},          {"while", kWhile},
    {"for", kFor},     {"break", kBreak},        {"continue", kContinue},
    {"breakbreak", kBreakBreak}, {"breakcontinue", kBreakContinue}, {"static", kStatic},
};

// The kind of the statement at p; a keyword and its blanks are passed over.
StatementKind KindAt(const char*& p) {
  if (IsNameStart(*p)) {
    for (const KeywordStatement& k : kKeywordStatements) {
      if (MatchKeyword(p, k.keyword)) return k.kind;
    }
  }
  switch (*p) {
    case ';': ++p; return kEmpty;
    case '{': return kBlock;
    case '}': return kExtraBrace;
    default: return kExpression;
  }
}

}  // namespace

StatementResult ExecuteStatement(const char*& cursor, bool execute) {
  ScriptRun.vehicleMissing = false;
  const char* p = Skip(cursor);
  if (*p == 0) {
    cursor = p;
    return StmtOk;
  }
  ScriptNesting nesting;
  if (!nesting.Entered(p)) return StmtError;

  const char* start = p;
  const StatementKind kind = KindAt(p);
  // The keyword tests read the keyword and its blanks: a step a byte, as
  // every scan of the text is charged.
  if (!ChargeScriptSteps(kStatementSteps + static_cast<int32_t>(p - start), start)) return StmtError;
  StatementResult result = StmtError;
  switch (kind) {
    case kIf: result = If(p, execute); break;
    case kElse: result = Fail("'else' without matching if statement", start); break;
    case kWhile: result = While(start, p, execute); break;
    case kFor: result = For(start, p, execute); break;
    case kBreak: result = Jump(p, execute, StmtBreak, "missing ; after 'break'"); break;
    case kContinue: result = Jump(p, execute, StmtContinue, "missing ; after 'continue'"); break;
    case kBreakBreak: result = Jump(p, execute, StmtBreakOuter, "missing ; after 'break'"); break;
    case kBreakContinue: result = Jump(p, execute, StmtContinueOuter, "missing ; after 'continue'"); break;
    case kStatic: result = Static(p); break;
    case kEmpty: result = StmtOk; break;
    case kBlock: result = Block(p, execute); break;
    case kExtraBrace: result = Fail("extra }", p); break;
    case kExpression: result = Expression(p, execute); break;
  }
  if (result != StmtError) cursor = Skip(p);
  return result;
}
