// Classifying one position of an expression: which operator, if any, begins
// there, by lookups made from the operator table at compile time.
#include "script/script_operators.h"

#include "script/script_text.h"

namespace {

// The characters that may stand second in a two-character operator, and
// the operators by their first and second character.
constexpr char kPairSeconds[] = "=<>|&+-";
constexpr int kPairSecondCount = sizeof kPairSeconds - 1;
constexpr int kAsciiCount = 128;

struct OperatorLookups {
  int8_t pairSecond[kAsciiCount];                         // index into kPairSeconds, or -1
  ScriptOperator single[kAsciiCount];                     // the one-character operator
  ScriptOperator pair[kAsciiCount][kPairSecondCount];     // the two-character operator
  ScriptOperator longer[kOperatorCount];                  // the three-character operator a pair begins
};

constexpr int PairSecondIndex(char c) {
  for (int i = 0; i < kPairSecondCount; ++i) {
    if (kPairSeconds[i] == c) return i;
  }
  return -1;
}

constexpr bool SameStart(const char* a, const char* b, int length) {
  for (int i = 0; i < length; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

constexpr OperatorLookups MakeLookups() {
  OperatorLookups lookups = {};
  for (int c = 0; c < kAsciiCount; ++c) lookups.pairSecond[c] = static_cast<int8_t>(PairSecondIndex(static_cast<char>(c)));
  for (int op = 0; op < kOperatorCount; ++op) {
    const OperatorFacts& facts = kOperators[op];
    const auto first = static_cast<unsigned char>(facts.text[0]);
    if (facts.length == 1) lookups.single[first] = static_cast<ScriptOperator>(op);
    if (facts.length == 2) lookups.pair[first][PairSecondIndex(facts.text[1])] = static_cast<ScriptOperator>(op);
    if (facts.length != 3) continue;
    for (int pair = 0; pair < kOperatorCount; ++pair) {
      if (kOperators[pair].length == 2 && SameStart(kOperators[pair].text, facts.text, 2)) {
        lookups.longer[pair] = static_cast<ScriptOperator>(op);
      }
    }
  }
  return lookups;
}

constexpr OperatorLookups kLookups = MakeLookups();

constexpr bool LengthsMatchTexts() {
  for (const OperatorFacts& facts : kOperators) {
    int length = 0;
    while (facts.text[length] != 0) ++length;
    if (length != facts.length) return false;
  }
  return true;
}
static_assert(LengthsMatchTexts(), "an operator's length is that of its text");

bool IsHighCharacter(char c) { return static_cast<uint8_t>(c) >= 128; }

bool IsPairSecond(char c) { return !IsHighCharacter(c) && kLookups.pairSecond[static_cast<uint8_t>(c)] >= 0; }

// The two-character operator of first and second (a pair second), or kOpNone.
ScriptOperator PairOperator(char first, char second) {
  if (IsHighCharacter(first)) return kOpNone;
  return kLookups.pair[static_cast<uint8_t>(first)][kLookups.pairSecond[static_cast<uint8_t>(second)]];
}

}  // namespace

ScriptOperator OperatorAt(const char* start, const char* position) {
  char c = position[0];
  if (IsHighCharacter(c)) return kOpNone;
  // The text is zero-terminated, so the characters after a non-zero one can
  // always be read.
  char next = position[1];
  if (IsPairSecond(next)) {
    ScriptOperator pair = PairOperator(c, next);
    const ScriptOperator longer = kLookups.longer[pair];
    if (longer != kOpNone && position[2] == Operator(longer).text[2]) return longer;
    return pair;
  }
  ScriptOperator op = kLookups.single[static_cast<uint8_t>(c)];
  if (op == kOpNone) return kOpNone;
  if (IsPairSecond(c) && position > start && PairOperator(position[-1], c) != kOpNone) {
    return kOpNone;  // the second half of "==", "+=", "||", ...
  }
  if (op == kOpAdd || op == kOpSubtract) {
    const char* before = position;
    while (before > start && IsBlank(before[-1])) --before;
    if (before == start) return kOpNone;
    char b = before[-1];
    if (b == '*' || b == '/' || b == '%') return kOpNone;
    // After "a++" or "a--" a second '+' or '-' is an operator again.
    if (b == '+' || b == '-') return before - 1 > start && before[-2] == b ? op : kOpNone;
  }
  return op;
}
