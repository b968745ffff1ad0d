// Reading the arguments of a built-in call, one at a time from its cursor.
#include "script/builtin_call.h"
#include "script/script_error.h"
#include "script/script_expression.h"
#include "script/script_memory.h"
#include "script/script_run.h"
#include "script/script_text.h"

namespace {

// The ',' or ')' at depth 0 that ends the argument starting at p, or the
// final ')'.
const char* ArgumentEnd(const char* p, const char* close) {
  TopLevelScan scan = {p, close, 0};
  while (const char* at = NextTopLevel(scan)) {
    if (*at == ',' || *at == ')') return at;
  }
  // Reached when the scan finds no further ',' or ')', so the last argument runs up to the call's
  // own ')'.
  return close;
}

}  // namespace

bool EvaluateArgument(BuiltinCall& call, Argument& argument) {
  // After the last argument the cursor is close + 1, one past the final ')', so the test is >= and
  // not ==.
  if (call.cursor >= call.close) return false;
  const char* end = ArgumentEnd(call.cursor, call.close);
  argument.at = call.cursor;
  while (argument.at < end && IsBlank(*argument.at)) ++argument.at;
  argument.value = IntegerValue(0);
  if (!EvaluateExpression(call.cursor, end, argument.value)) return false;
  // Steps over the separator. In "(1,2)" the first read leaves the cursor on '2', the second at
  // close + 1, where a third read fails.
  call.cursor = end + 1;
  return true;
}

bool AddressArgument(BuiltinCall& call, Argument& argument, uint32_t& address) {
  if (!EvaluateArgument(call, argument)) return false;
  // The argument has been evaluated by now, so the cursor has moved on even on foot. The 0 is a
  // filler: callers test vehicleMissing before they use the address.
  if (ScriptRun.vehicleMissing) {
    address = 0;
    return true;
  }
  if (argument.value.isFloat) {
    ReportScriptError("address required", argument.at);
    return false;
  }
  address = static_cast<uint32_t>(argument.value.integer);
  // Covers one byte. A caller that touches more must check its own size or alignment.
  if (!InScriptMemory(address, 1)) {
    ReportScriptError("address out of range", argument.at);
    return false;
  }
  return true;
}

bool NumberArgument(BuiltinCall& call, float& value) {
  Argument argument;
  if (!EvaluateArgument(call, argument)) return false;
  ConvertToFloat(argument.value);
  value = argument.value.real;
  return true;
}

bool StrictIntegerArgument(BuiltinCall& call, Argument& argument) {
  if (!EvaluateArgument(call, argument)) return false;
  if (!argument.value.isFloat) return true;
  ReportScriptError("expected an int", argument.at);
  return false;
}

bool EmptyArgumentList(const BuiltinCall& call) {
  for (const char* p = call.cursor; p < call.close; ++p) {
    if (!IsBlank(*p)) return false;
  }
  return true;
}
