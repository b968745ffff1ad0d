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

CaseResult Logical(const char* start, const char* end, const char* at, ScriptOperator op, ScriptValue& result) {
  if (!Evaluate(start, at, result)) return kCaseFailed;
  bool left = IsTrue(result);
  if (op == kOpLogicalOr ? left : !left) {
    result = IntegerValue(left ? 1 : 0);
    return kCaseDone;
  }
  if (!Evaluate(at + 2, end, result)) return kCaseFailed;
  result = IntegerValue(IsTrue(result) ? 1 : 0);
  return kCaseDone;
}

CaseResult Comparison(const char* start, const char* end, const char* at, ScriptOperator op, ScriptValue& result) {
  if (op != kOpEqual && op != kOpNotEqual) {
    char after = at[1];
    if (after == '<' || after == '>') return kCaseNotOperator;
    if (at > start && (at[-1] == '-' || at[-1] == '<' || at[-1] == '>')) return kCaseNotOperator;
  }
  ScriptValue right;
  if (!Evaluate(start, at, result) || !Evaluate(at + Operator(op).length, end, right)) return kCaseFailed;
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
  return kCaseDone;
}

CaseResult Binary(const char* start, const char* end, const char* at, ScriptOperator op, ScriptValue& result) {
  // "a++ + b" is fine, but a doubled '+' or '-' is no operator of its own.
  if ((op == kOpAdd || op == kOpSubtract) && (at[-1] == *at || at[1] == *at)) return kCaseNotOperator;
  ScriptValue right;
  if (!Evaluate(start, at, result) || !Evaluate(at + Operator(op).length, end, right)) return kCaseFailed;
  return ApplyArithmetic(op, result, right, at, false) ? kCaseDone : kCaseFailed;
}

CaseResult EvaluateOperator(const char* start, const char* end, const char* at, ScriptValue& result) {
  const ScriptOperator op = OperatorAt(start, at);
  switch (Operator(op).split) {
    case kSplitSequence:
      if (!Evaluate(start, at, result) || !Evaluate(at + 1, end, result)) return kCaseFailed;
      return kCaseDone;
    case kSplitConditional: return Conditional(start, end, at, result);
    case kSplitLogical: return Logical(start, end, at, op, result);
    case kSplitComparison: return Comparison(start, end, at, op, result);
    case kSplitArithmetic: return Binary(start, end, at, op, result);
    case kSplitAssignment: return Assignment(start, end, at, op, result);
    case kSplitNever: break;
  }
  return kCaseNotOperator;  // unary operators and parentheses never split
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

  // The operator of lowest precedence outside parentheses and quotes, at its
  // leftmost and rightmost positions.
  int lowest = kPrecedenceNone;
  const char* leftmost = nullptr;
  const char* rightmost = nullptr;
  TopLevelScan scan = {start, end, 0};
  while (const char* p = NextTopLevel(scan)) {
    int precedence = Operator(OperatorAt(start, p)).precedence;
    if (precedence < lowest) {
      lowest = precedence;
      leftmost = p;
    }
    if (precedence == lowest) rightmost = p;
  }
  // Unary operators and parentheses never split.
  if (lowest < kPrecedenceUnary) {
    // Assignments and '?' group right to left: split at the leftmost one.
    const char* at = lowest == kPrecedenceAssignment || lowest == kPrecedenceConditional ? leftmost : rightmost;
    CaseResult done = EvaluateOperator(start, end, at, result);
    if (done != kCaseNotOperator) return done == kCaseDone;
    result = IntegerValue(0);
  }
  return UnaryOrPrimary(start, end, create, result);
}
