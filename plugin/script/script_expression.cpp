#include "script/script_expression.h"

#include "script/builtin_functions.h"
#include "script/script_arithmetic.h"
#include "script/script_error.h"
#include "script/script_literal.h"
#include "script/script_names.h"
#include "script/script_nesting.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "script/script_variables.h"

namespace {

// What an operator case did: evaluated the range, failed, or found that the
// text at the position is not its operator after all.
enum CaseResult { kCaseFailed, kCaseDone, kCaseNotOperator };

// One side of an operator: never with the create-if-missing marker.
bool Evaluate(const char* start, const char* end, ScriptValue& result) {
  result.variable = nullptr;
  return EvaluateExpression(start, end, result);
}

CaseResult Assignment(const char* start, const char* end, const char* at, ScriptOperator op, ScriptValue& result) {
  int length = Operator(op).length;
  const char* equals = at + length - 1;
  if (op != kOpShiftLeftAssign && op != kOpShiftRightAssign && equals > start) {
    char before = equals[-1];
    if (before == '=' || before == '!' || before == '<' || before == '>') return kCaseNotOperator;
  }
  ScriptValue value;
  if (!Evaluate(at + length, end, value)) return kCaseFailed;
  result.variable = op == kOpAssign ? kCreateIfMissing : nullptr;
  if (!EvaluateExpression(start, at, result)) return kCaseFailed;
  ScriptVar* var = result.variable;
  if (var == nullptr) {
    ReportScriptError("operator = requires lvalue on left side", equals);
    return kCaseFailed;
  }
  if (op != kOpAssign) {
    if (!ApplyArithmetic(Operator(op).compoundBase, result, value, equals, true)) return kCaseFailed;
    value = result;
  }
  var->value = value;
  var->value.variable = var;
  result = value;
  result.variable = nullptr;
  return kCaseDone;
}

CaseResult Conditional(const char* start, const char* end, const char* at, ScriptValue& result) {
  if (!Evaluate(start, at, result)) return kCaseFailed;
  bool condition = IsTrue(result);
  // The ':' taken is the rightmost one outside parentheses and quotes.
  AddScriptSteps(static_cast<int32_t>(end - at));
  const char* colon = nullptr;
  TopLevelScan scan = {at + 1, end, 0};
  while (const char* p = NextTopLevel(scan)) {
    if (*p == ':') colon = p;
  }
  if (colon == nullptr) {
    ReportScriptError("operator ? without :", at + 1);
    return kCaseFailed;
  }
  bool ok = condition ? Evaluate(at + 1, colon, result) : Evaluate(colon + 1, end, result);
  return ok ? kCaseDone : kCaseFailed;
}

// The check each operator makes before it splits: the text at `at` really
// is the operator. A two-operand '+' or '-' is not doubled, and a comparison
// is no part of "->", "<<" or ">>".
bool SplitsHere(const char* start, const char* at, ScriptOperator op) {
  switch (op) {
    case kOpAdd:
    case kOpSubtract: return at[-1] != *at && at[1] != *at;
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual:
      if (at[1] == '<' || at[1] == '>') return false;
      return !(at > start && (at[-1] == '-' || at[-1] == '<' || at[-1] == '>'));
    default: return true;
  }
}

bool Compare(ScriptOperator op, const char* operand, const char* end, ScriptValue& result) {
  ScriptValue right;
  if (!Evaluate(operand, end, right)) return false;
  Balance(result, right);
  bool truth = false;
  if (result.isFloat) {
    float a = result.real, b = right.real;
    truth = op == kOpEqual ? a == b : op == kOpNotEqual ? a != b : op == kOpLess ? a < b
          : op == kOpGreater ? a > b : op == kOpLessEqual ? a <= b : a >= b;
  } else {
    int32_t a = result.integer, b = right.integer;
    truth = op == kOpEqual ? a == b : op == kOpNotEqual ? a != b : op == kOpLess ? a < b
          : op == kOpGreater ? a > b : op == kOpLessEqual ? a <= b : a >= b;
  }
  result = IntegerValue(truth ? 1 : 0);
  return true;
}

// One operator of a left-to-right level: result holds the value of the text
// before it, and the operand after it runs to operandEnd. "||" and "&&"
// skip the operand once the left side decides.
bool ApplyOperator(const char* at, ScriptOperator op, const char* operandEnd, ScriptValue& result) {
  const char* operand = at + Operator(op).length;
  switch (Operator(op).split) {
    case kSplitSequence: return Evaluate(operand, operandEnd, result);
    case kSplitLogical: {
      const bool left = IsTrue(result);
      if (op == kOpLogicalOr ? left : !left) {
        result = IntegerValue(left ? 1 : 0);
        return true;
      }
      if (!Evaluate(operand, operandEnd, result)) return false;
      result = IntegerValue(IsTrue(result) ? 1 : 0);
      return true;
    }
    case kSplitComparison: return Compare(op, operand, operandEnd, result);
    default: {
      ScriptValue right;
      if (!Evaluate(operand, operandEnd, right)) return false;
      return ApplyArithmetic(op, result, right, at, false);
    }
  }
}

// The operators of the lowest precedence in a range, as its scan found them.
struct SplitScan {
  int lowest;                    // kPrecedenceNone when there is no operator
  const char* leftmost;
  const char* second;            // the one after the leftmost, or null
  const char* rightmost;
  bool rightmostSplits;          // the rightmost passes its check
  const char* afterNotOperator;  // the operator after the rightmost one failing its check, or null
};

// The chain's next operator from `from` on; the rightmost one at the latest.
const char* NextOfLevel(const char* start, const char* from, const SplitScan& split) {
  TopLevelScan scan = {from, split.rightmost, 0};
  while (const char* p = NextTopLevel(scan)) {
    if (Operator(OperatorAt(start, p)).precedence == split.lowest) return p;
  }
  return split.rightmost;
}

// A left-to-right level, a op b op c ...: the same as splitting at the
// rightmost operator and evaluating the left side in turn, but in one loop,
// so a long chain needs no deeper recursion than two operands do. What that
// split would take as one piece still is: the text before an operator that
// follows one failing its check, or a number literal such as "0-5" before
// the second operator.
CaseResult Chain(const char* start, const char* end, const SplitScan& split, ScriptValue& result) {
  if (!split.rightmostSplits) return kCaseNotOperator;
  // The value before the first operator that the loop applies.
  const char* at = split.leftmost;
  bool literal = false;
  if (split.afterNotOperator != nullptr) {
    at = split.afterNotOperator;
  } else if (split.second != nullptr) {
    const char* literalEnd = split.second;
    while (IsBlank(literalEnd[-1])) --literalEnd;
    switch (ReadNumberLiteral(start, literalEnd, result)) {
      case kLiteralError: return kCaseFailed;
      case kLiteral:
        at = split.second;
        literal = true;
        break;
      case kNotLiteral: break;
    }
  }
  if (!literal && !Evaluate(start, at, result)) return kCaseFailed;

  // Each operator's operand runs up to the next operator of the level, and
  // the rightmost one's to the end.
  AddScriptSteps(static_cast<int32_t>(split.rightmost - at));
  for (;;) {
    const ScriptOperator op = OperatorAt(start, at);
    const char* next = at == split.rightmost ? end : NextOfLevel(start, at + Operator(op).length, split);
    if (!ApplyOperator(at, op, next, result)) return kCaseFailed;
    if (next == end) return kCaseDone;
    at = next;
  }
}

// ++ and -- on a value read straight from a variable: the variable changes
// by 1 (or 1.0), and the result, new or old, is no longer assignable.
bool Step(const char* start, const char* operandStart, const char* operandEnd, bool increment, bool post,
          ScriptValue& result) {
  if (!Evaluate(operandStart, operandEnd, result)) return false;
  ScriptVar* var = result.variable;
  if (var == nullptr) {
    ReportScriptError(increment ? "operator ++ requires an lvalue" : "operator -- requires an lvalue", start);
    return false;
  }
  ScriptValue old = var->value;
  if (old.isFloat) {
    var->value.real = old.real + (increment ? 1.0f : -1.0f);
  } else {
    var->value.integer = static_cast<int32_t>(static_cast<uint32_t>(old.integer) + (increment ? 1u : 0xFFFFFFFFu));
  }
  result = post ? old : var->value;
  result.variable = nullptr;
  return true;
}

bool Name(const char* start, const char* end, bool create, ScriptValue& result) {
  if (ReadBuiltinName(start, end, result)) return true;
  if (!IsNameStart(*start)) {
    ReportScriptError("syntax error", start);
    return false;
  }
  ScriptVar* var = nullptr;
  switch (FindVariable(start, end, create, &var)) {
    case kVariableFound: result = var->value; return true;
    case kVariableInvalidName: ReportScriptError("invalid variable name", start); return false;
    case kVariableUndeclared: ReportScriptError("undeclared identifier", start); return false;
    case kVariableTableFull: ReportScriptError("too many variables, limit reached", start); return false;
  }
  return false;
}

bool UnaryOrPrimary(const char* start, const char* end, bool create, ScriptValue& result) {
  char first = start[0];
  char last = end[-1];
  if (end - start >= 2 && first == '+' && start[1] == '+') return Step(start, start + 2, end, true, false, result);
  if (end - start >= 2 && first == '-' && start[1] == '-') return Step(start, start + 2, end, false, false, result);
  if (end - start >= 3 && end[-2] == last && (last == '+' || last == '-')) {
    return Step(start, start, end - 2, last == '+', true, result);
  }
  switch (first) {
    case '+':
      if (!Evaluate(start + 1, end, result)) return false;
      result.variable = nullptr;
      return true;
    case '-':
      if (!Evaluate(start + 1, end, result)) return false;
      if (result.isFloat) {
        result.real = -result.real;
      } else {
        result.integer = static_cast<int32_t>(0u - static_cast<uint32_t>(result.integer));
      }
      result.variable = nullptr;
      return true;
    case '!':
      if (!Evaluate(start + 1, end, result)) return false;
      result = IntegerValue(IsTrue(result) ? 0 : 1);
      return true;
    case '~':
      if (!Evaluate(start + 1, end, result)) return false;
      if (result.isFloat) {
        ReportScriptError("operator ~ requires an integer value", end);
        return false;
      }
      result = IntegerValue(~result.integer);
      return true;
    default: break;
  }
  if (last == ')') {
    if (first == '(') return Evaluate(start + 1, end - 1, result);
    return CallBuiltin(start, end, result);
  }
  return Name(start, end, create, result);
}

// The operators of lowest precedence outside parentheses and quotes. Each
// one at that level is checked as it is met, so that a chain knows which of
// its operators split.
void ScanForSplit(const char* start, const char* end, SplitScan& split) {
  split = {kPrecedenceNone, nullptr, nullptr, nullptr, true, nullptr};
  TopLevelScan scan = {start, end, 0};
  while (const char* p = NextTopLevel(scan)) {
    const ScriptOperator op = OperatorAt(start, p);
    const int precedence = Operator(op).precedence;
    if (op == kOpNone || precedence > split.lowest) continue;
    if (precedence < split.lowest) {
      split = {precedence, p, nullptr, nullptr, true, nullptr};
    } else {
      if (split.second == nullptr) split.second = p;
      if (!split.rightmostSplits) split.afterNotOperator = p;
    }
    split.rightmost = p;
    split.rightmostSplits = SplitsHere(start, p, op);
  }
}

}  // namespace

bool EvaluateExpression(const char* start, const char* end, ScriptValue& result) {
  bool create = result.variable == kCreateIfMissing;
  result = IntegerValue(0);
  const int32_t scanned = static_cast<int32_t>(end - start);
  while (start < end && IsBlank(*start)) ++start;
  while (end > start && IsBlank(end[-1])) --end;
  if (start == end) {
    ReportScriptError("expected a value", start);
    return false;
  }
  ScriptNesting nesting;
  if (!nesting.Entered(start)) return false;
  if (!ChargeScriptSteps(kExpressionSteps + scanned, start)) return false;

  switch (ReadNumberLiteral(start, end, result)) {
    case kLiteral: return true;
    case kLiteralError: return false;
    case kNotLiteral: break;
  }
  if (IsCharConstant(start, end)) return ReadCharConstant(start, end, result);

  SplitScan split;
  ScanForSplit(start, end, split);
  // Unary operators and parentheses never split.
  if (split.lowest < kPrecedenceUnary) {
    // Assignments and '?' group right to left: they split at the leftmost
    // operator, and their right side nests.
    const ScriptOperator op = OperatorAt(start, split.leftmost);
    CaseResult done = kCaseNotOperator;
    if (Operator(op).split == kSplitAssignment) {
      done = Assignment(start, end, split.leftmost, op, result);
    } else if (Operator(op).split == kSplitConditional) {
      done = Conditional(start, end, split.leftmost, result);
    } else {
      done = Chain(start, end, split, result);
    }
    if (done != kCaseNotOperator) return done == kCaseDone;
    result = IntegerValue(0);
  }
  return UnaryOrPrimary(start, end, create, result);
}
