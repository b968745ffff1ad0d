// The function table and the checks every call goes through before its
// function runs.
#include "script/builtin_functions.h"

#include "script/builtin_call.h"
#include "script/object_placement.h"
#include "script/pseudo_random.h"
#include "script/script_error.h"
#include "script/script_nesting.h"
#include "script/script_run.h"
#include "script/script_text.h"

namespace {

// How CountAccepted compares a call's argument count with its table row.
enum ArgumentRule : uint8_t {
  kExactly,  // exactly `arguments`
  kAtLeast,  // `arguments` or more
  // Cannot be refused, so rows with this rule carry no wrongCount message.
  kAnyList,  // any list, also an empty one
  // Needs a rule of its own because the comma count is 1 for "()" as well as for "(5)"; the text
  // itself has to be looked at.
  kNone,     // nothing but blanks between the parentheses
};

// One callable name with the check on its argument list and the messages for a malformed call. A
// second name for the same function is simply another row.
struct BuiltinEntry {
  const char* name;
  BuiltinFunction function;
  ArgumentRule rule;
  // Read for kExactly and kAtLeast; the other two rules ignore it.
  int8_t arguments;
  // Reported at the character found where '(' was expected.
  const char* missingParenthesis;
  // Reported at the function's name. Null is allowed only with kAnyList, whose check cannot fail.
  const char* wrongCount;
};

// Shared by rows whose message does not name the function. The two wordings differ in the quotes
// around the parenthesis, so a new row has to pick one.
constexpr char kFollowedBy[] = "function should be followed by (";
constexpr char kFollowedByQuoted[] = "function should be followed by '('";

// In the order the names are tried. getbyte and setbyte are the byte
// functions under their second names and share their messages.
constexpr BuiltinEntry kBuiltins[] = {
    {"getchar", GetChar, kExactly, 1, "getchar function should be followed by (", "getchar takes 1 parameter"},
    {"getbyte", GetChar, kExactly, 1, "getchar function should be followed by (", "getchar takes 1 parameter"},
    {"getshort", GetShort, kExactly, 1, "getshort function should be followed by (", "getshort takes 1 parameter"},
    {"getint", GetInt, kExactly, 1, "getint function should be followed by (", "getint takes 1 parameter"},
    {"getfloat", GetFloat, kExactly, 1, "getfloat function should be followed by (", "getfloat takes 1 parameter"},
    {"setchar", SetChar, kAtLeast, 2, "setchar function should be followed by (", "setchar requires at least 2 parameters"},
    {"setbyte", SetChar, kAtLeast, 2, "setchar function should be followed by (", "setchar requires at least 2 parameters"},
    {"setshort", SetShort, kAtLeast, 2, "setshort function should be followed by (", "setshort requires at least 2 parameters"},
    {"setint", SetInt, kAtLeast, 2, "setint function should be followed by (", "setint requires at least 2 parameters"},
    {"setfloat", SetFloat, kAtLeast, 2, "setfloat function should be followed by (", "setfloat requires at least 2 parameters"},
    {"sethex", SetHex, kAtLeast, 2, "sethex function should be followed by (", "sethex requires at least 2 parameter"},
    {"teleport", Teleport, kExactly, 3, kFollowedBy, "function takes 3 parameters"},
    {"off", Off, kNone, 0, kFollowedByQuoted, "function takes 0 parameters"},
    {"moveto", MoveTo, kExactly, 3, kFollowedBy, "function takes 3 parameters"},
    {"move", Move, kExactly, 3, kFollowedBy, "function takes 3 parameters"},
    {"object", PlaceObject, kExactly, 4, kFollowedBy, "function takes 4 parameters"},
    {"selectobject", SelectObject, kExactly, 1, kFollowedBy, "function takes 1 parameters"},
    {"propagateobject", PropagateSelectedObject, kNone, 0, kFollowedByQuoted, "function takes 0 parameters"},
    {"fabs", Fabs, kExactly, 1, kFollowedBy, "function takes 1 parameters"},
    {"sqrt", Sqrt, kExactly, 1, kFollowedBy, "function takes 1 parameters"},
    {"sin", Sin, kExactly, 1, kFollowedBy, "function takes 1 parameters"},
    {"cos", Cos, kExactly, 1, kFollowedBy, "function takes 1 parameters"},
    {"tan", Tan, kExactly, 1, kFollowedBy, "function takes 1 parameters"},
    {"min", Min, kAnyList, 0, kFollowedBy, nullptr},
    {"max", Max, kAnyList, 0, kFollowedBy, nullptr},
    {"abs", Abs, kExactly, 1, kFollowedBy, "abs requires 1 parameter"},
    {"sgn", Sgn, kExactly, 1, kFollowedBy, "sgn requires 1 parameter"},
    {"int", Int, kExactly, 1, kFollowedBy, "int function requires 1 parameter"},
    {"rand", Rand, kNone, 0, kFollowedByQuoted, "function takes 0 parameters"},
    {"memcpy", MemCpy, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"memmove", MemMove, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"memset", MemSet, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"memcmp", MemCmp, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"strcpy", StrCpy, kExactly, 2, kFollowedByQuoted, "function takes 2 parameters"},
    {"strncpy", StrNCpy, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"strcat", StrCat, kExactly, 2, kFollowedByQuoted, "function takes 2 parameters"},
    {"strncat", StrNCat, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"strcmp", StrCmp, kExactly, 2, kFollowedByQuoted, "function takes 2 parameters"},
    {"strncmp", StrNCmp, kExactly, 3, kFollowedByQuoted, "function takes 3 parameters"},
    {"strchr", StrChr, kExactly, 2, kFollowedByQuoted, "function takes 2 parameters"},
    {"strrchr", StrRChr, kExactly, 2, kFollowedByQuoted, "function takes 2 parameters"},
    {"strlen", StrLen, kExactly, 1, kFollowedByQuoted, "function takes 1 parameter"},
};

// One more than the commas at depth 0 between open and close, quoted text
// skipped.
int32_t CountArguments(const char* open, const char* close) {
  // Starts at 1 because n commas separate n + 1 arguments: "(a,b,c)" has two commas and gives 3,
  // and "()" gives 1.
  int32_t count = 1;
  // Starting behind '(' puts the call's own commas at depth 0. In max(min(1,2),3) the comma inside
  // min is deeper and is not counted, so max gets 2.
  TopLevelScan scan = {open + 1, close, 0};
  while (const char* p = NextTopLevel(scan)) {
    if (*p == ',') ++count;
  }
  return count;
}

// Works on the call's text alone, so a refused call has evaluated none of its arguments and had no
// side effects.
bool CountAccepted(const BuiltinEntry& entry, const BuiltinCall& call) {
  switch (entry.rule) {
    case kExactly: return call.count == entry.arguments;
    case kAtLeast: return call.count >= entry.arguments;
    case kAnyList: return true;
    case kNone: return EmptyArgumentList(call);
  }
  // The switch returns for each of the four rules; a value outside the enum is refused.
  return false;
}

// Locates the parentheses, picks the table row by name, checks the count and hands the function a
// cursor on its first argument. The function's own return value is passed on unchanged.
bool FindAndCall(const char* start, const char* end, ScriptValue& result) {
  // end is exclusive, so the operand's last character, its ')', is at end - 1.
  const char* close = end - 1;
  const char* open = start;
  while (open < close && *open != '(') ++open;
  // No '(' came before the final ')', so there is nothing for it to close. This is tested before
  // the name is looked up, so an unknown name without '(' gets this message too.
  if (open == close) {
    ReportScriptError("unbalanced right parenthesis", close);
    return false;
  }
  // The first row whose name matches decides: if its parenthesis or count check then fails, the
  // call fails and no later row is tried.
  for (const BuiltinEntry& entry : kBuiltins) {
    // Set afresh for each row, because MatchKeyword moves p past a name it has matched.
    const char* p = start;
    if (!MatchKeyword(p, entry.name)) continue;
    // A '(' exists somewhere in the operand, but it must be the next thing after the name.
    if (*p != '(') {
      ReportScriptError(entry.missingParenthesis, p);
      return false;
    }
    // p now stands on the same '(' that open found, so the cursor starts one behind it and the
    // count covers the same text.
    BuiltinCall call = {start, p + 1, close, CountArguments(open, close)};
    if (!CountAccepted(entry, call)) {
      ReportScriptError(entry.wrongCount, start);
      return false;
    }
    // The default result. Functions that leave result alone, such as the setters, off or a getter
    // on foot, therefore yield integer 0.
    result = IntegerValue(0);
    return entry.function(call, result);
  }
  ReportScriptError("unknown function name", start);
  return false;
}

}  // namespace

// Two limits are applied before the table is searched: nesting first, then work. The work charge
// is kCallSteps plus one step per character, so a 40-character call costs kCallSteps + 40, and
// nested calls are charged again for their own text when they are evaluated.
bool CallBuiltin(const char* start, const char* end, ScriptValue& result) {
  // The function's frames stay on the stack while it evaluates its
  // arguments, so a call counts as further nesting levels.
  ScriptNesting call(kCallNestingLevels);
  // call is a named local so that it lives until FindAndCall has returned, covering the evaluation
  // of the arguments.
  if (!call.Entered(start)) return false;
  // The name is looked for in the function table and the arguments are
  // found by a scan of the call's text.
  if (!ChargeScriptSteps(kCallSteps + static_cast<int32_t>(end - start), start)) return false;
  return FindAndCall(start, end, result);
}
