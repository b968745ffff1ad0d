/*
 * Turns the text of one test into conditions over the captures. Tokens splits the text, and
 * TestParser walks the tokens with a single cursor, next: Parse reads an optional capture number
 * and an operator or keyword, then hands the rest to Relation, Between or Change, which append
 * Condition entries. A failure writes its message through Fail. Captures are numbered from 1 in
 * the text and from 0 in a Condition, hence the subtractions of 1.
 */
#include "scan_tests.h"

#include "capture_files.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace jxqcapture {
namespace {

struct OperatorText {
  const char* text;
  CompareOp op;
};
constexpr OperatorText kOperators[] = {
    {"==", CompareOp::kEqual},     {"!=", CompareOp::kNotEqual},     {"<", CompareOp::kLess},
    {">", CompareOp::kGreater},    {"<=", CompareOp::kLessEqual},    {">=", CompareOp::kGreaterEqual},
};

// The words of the desktop's own scans and the relation each stands for
// between a capture and the one it is compared with.
struct ChangeWord {
  const char* text;
  CompareOp op;
  int byDirection;  // "by N" allowed: +1 increased, -1 decreased, 0 not
};
constexpr ChangeWord kChangeWords[] = {
    {"changed", CompareOp::kNotEqual, 0},
    {"unchanged", CompareOp::kEqual, 0},
    {"increased", CompareOp::kGreater, 1},
    {"decreased", CompareOp::kLess, -1},
};

bool IsOperatorChar(char c) { return c == '=' || c == '!' || c == '<' || c == '>'; }

// Words and operators; "2!=1" splits like "2 != 1".
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    const size_t start = i;
    // A token is a run of characters of one class. "3==-5" gives "3", "==" and "-5", because the
    // minus sign is not an operator character.
    const bool op = IsOperatorChar(text[i]);
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && IsOperatorChar(text[i]) == op) ++i;
    tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// A capture number as written: plain decimal digits, 1 to 10.
bool CaptureToken(const std::string& token, int* number) {
  // Two digits at most, so atoi cannot overflow. "07" is capture 7, while "007" and "11" are not
  // capture numbers.
  if (token.empty() || token.size() > 2) return false;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
  }
  const int value = std::atoi(token.c_str());
  if (value < 1 || value > kMaxCaptures) return false;
  *number = value;
  return true;
}

// Decimal, or hexadecimal after "0x"; a leading zero is no octal prefix.
bool ParseInteger(const std::string& token, int64_t* value) {
  if (token.empty()) return false;
  const size_t digits = token[0] == '-' || token[0] == '+' ? 1 : 0;
  // The prefix is looked for after the sign: "-0x10" is read in base 16 and gives -16, while "010"
  // is read in base 10 and gives 10.
  const bool hex = token.compare(digits, 2, "0x") == 0 || token.compare(digits, 2, "0X") == 0;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(token.c_str(), &end, hex ? 16 : 10);
  if (errno != 0 || *end != 0) return false;
  *value = parsed;
  return true;
}

// A typed value in the type's comparison domain.
bool ParseValue(const std::string& token, const ScanType& type, TypedValue* value, std::string* error) {
  if (type.form == ValueForm::kFloat) {
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(token.c_str(), &end);
    if (token.empty() || *end != 0 || errno == ERANGE || !std::isfinite(parsed)) {
      *error = "'" + token + "' is no float value";
      return false;
    }
    value->real = parsed;
    return true;
  }
  int64_t parsed = 0;
  if (!ParseInteger(token, &parsed)) {
    *error = "'" + token + "' is no integer value";
    return false;
  }
  const bool isSigned = type.form == ValueForm::kSigned;
  // The bounds depend on the sign alone, not on the type's width: -1 passes for a signed type and
  // is refused for an unsigned one.
  const int64_t low = isSigned ? INT32_MIN : 0;
  const int64_t high = isSigned ? INT32_MAX : UINT32_MAX;
  if (parsed < low || parsed > high) {
    *error = "the value " + token + " is out of range for " + type.name + " (" + std::to_string(low) + " to " +
             std::to_string(high) + ")";
    return false;
  }
  value->integer = parsed;
  return true;
}

// The state of one parse. text and type are references, so a parser must not outlive the arguments
// of ParseTest, which fills the members by position and so depends on their order.
struct TestParser {
  const std::string& text;
  const ScanType& type;
  int captureCount;
  std::vector<std::string> tokens;
  size_t next = 0;
  std::string* error;

  bool AtEnd() const { return next >= tokens.size(); }
  const std::string& Peek() const { return tokens[next]; }

  bool Fail(const std::string& why) {
    *error = "test '" + text + "': " + why;
    return false;
  }

  bool Given(int number) {
    if (number <= captureCount) return true;
    return Fail("capture " + std::to_string(number) + " is not given (" + std::to_string(captureCount) +
                (captureCount == 1 ? " capture)" : " captures)"));
  }

  bool ValueAt(TypedValue* value) {
    if (AtEnd()) return Fail("a value is missing");
    std::string why;
    if (!ParseValue(tokens[next++], type, value, &why)) return Fail(why);
    return true;
  }

  // Reads the right side after an operator. A bare number from 1 to 10 names a capture, and
  // anything else is a value: "3 > 2" compares captures 3 and 2, "3 > 11" compares capture 3 with
  // the number 11, and "3 > value 2" forces the number 2.
  bool Relation(int left, CompareOp op, std::vector<Condition>* out) {
    if (AtEnd()) return Fail("the right side is missing");
    Condition condition{ConditionForm::kCaptures, op, left - 1, 0, {}};
    int right = 0;
    if (Peek() == "value") {
      ++next;
      condition.form = ConditionForm::kValue;
      if (!ValueAt(&condition.value)) return false;
    } else if (CaptureToken(Peek(), &right)) {
      ++next;
      if (!Given(right)) return false;
      condition.right = right - 1;
    } else {
      condition.form = ConditionForm::kValue;
      if (!ValueAt(&condition.value)) return false;
    }
    out->push_back(condition);
    return true;
  }

  // Becomes two conditions that must both hold, with both ends included: "3 between 10 20" asks
  // for at least 10 and at most 20 at capture index 2.
  bool Between(int left, std::vector<Condition>* out) {
    Condition low{ConditionForm::kValue, CompareOp::kGreaterEqual, left - 1, 0, {}};
    Condition high{ConditionForm::kValue, CompareOp::kLessEqual, left - 1, 0, {}};
    if (!ValueAt(&low.value) || !ValueAt(&high.value)) return false;
    out->push_back(low);
    out->push_back(high);
    return true;
  }

  // "by N": the difference, positive, in the type's own domain.
  bool Amount(int direction, TypedValue* amount) {
    // The direction goes into the sign of the amount: "decreased by 5" stores -5. The check for a
    // positive amount comes before that, so "decreased by -5" is refused, not turned into an
    // increase.
    if (!ValueAt(amount)) return false;
    if (type.form == ValueForm::kFloat) {
      if (!(amount->real > 0.0f)) return Fail("the amount after 'by' must be above 0");
      amount->real *= static_cast<float>(direction);
    } else {
      if (amount->integer <= 0) return Fail("the amount after 'by' must be above 0");
      amount->integer *= direction;
    }
    return true;
  }

  bool Change(int left, const ChangeWord& word, std::vector<Condition>* out) {
    Condition condition{ConditionForm::kCaptures, word.op, 0, 0, {}};
    if (!AtEnd() && Peek() == "by") {
      if (word.byDirection == 0) return Fail(std::string("'by' follows only increased and decreased"));
      ++next;
      if (!Amount(word.byDirection, &condition.value)) return false;
      condition.form = ConditionForm::kDifference;
      // The sign of the amount now carries the direction, so the difference is tested for
      // equality: "3 increased by 5 from 1" ends as left 2, right 0 and value 5.
      condition.op = CompareOp::kEqual;
    }
    int from = 0;
    if (!AtEnd() && Peek() == "from") {
      ++next;
      if (left == 0) return Fail("'from' needs the capture it compares, as in '3 increased from 1'");
      if (AtEnd() || !CaptureToken(Peek(), &from)) return Fail("'from' takes a capture number");
      ++next;
      if (!Given(from)) return false;
      if (from == left) return Fail("a capture compared with itself");
    }
    if (left != 0) {
      // Without "from" the capture before is used: "3 increased" compares 3 with 2. For capture 1
      // that gives 0, which is no capture.
      if (from == 0) from = left - 1;
      if (from == 0) return Fail("capture 1 has no capture before it; name one with 'from'");
      condition.left = left - 1;
      condition.right = from - 1;
      out->push_back(condition);
      return true;
    }
    if (captureCount < 2) return Fail("comparing each capture with the one before it needs two captures");
    // One condition for each neighbouring pair: three captures give 2 against 1 and 3 against 2,
    // with the same operator and amount.
    for (int k = 2; k <= captureCount; ++k) {
      condition.left = k - 1;
      condition.right = k - 2;
      out->push_back(condition);
    }
    return true;
  }

  bool Parse(std::vector<Condition>* out) {
    if (AtEnd()) return Fail("empty");
    int left = 0;
    // left stays 0 when the test starts with a word. Digits that are no capture number, as in "11
    // > 2", get their own message instead of "unknown test".
    if (CaptureToken(Peek(), &left)) {
      ++next;
      if (!Given(left)) return false;
    } else if (Peek().find_first_not_of("0123456789") == std::string::npos) {
      return Fail("there is no capture " + Peek() + "; captures are numbered 1 to 10");
    }
    if (AtEnd()) return Fail("nothing after the capture number");
    const std::string word = tokens[next++];
    bool parsed = false;
    bool known = false;
    for (const OperatorText& op : kOperators) {
      if (word != op.text) continue;
      known = true;
      if (left == 0) return Fail("a relation starts with the capture it tests, as in '2 != 1'");
      parsed = Relation(left, op.op, out);
    }
    if (word == "between") {
      known = true;
      if (left == 0) return Fail("'between' follows the capture it tests, as in '3 between 10 20'");
      parsed = Between(left, out);
    }
    for (const ChangeWord& change : kChangeWords) {
      if (word != change.text) continue;
      known = true;
      parsed = Change(left, change, out);
    }
    // known tells a word that matched nothing from one whose own parsing failed; in the second
    // case the message is already written.
    if (!known) {
      return Fail("unknown test '" + word +
                  "'; use == != < > <= >=, between, changed, unchanged, increased or decreased");
    }
    if (!parsed) return false;
    if (!AtEnd()) return Fail("unexpected '" + Peek() + "'");
    return true;
  }
};

}  // namespace

bool ParseTest(const std::string& text, const ScanType& type, int captureCount, std::vector<Condition>* conditions,
               std::string* error) {
  TestParser parser{text, type, captureCount, Tokens(text), 0, error};
  // Collected apart first, because a test can fail after conditions were added: "2 != 1 5" stops
  // at the "5". conditions then stays as it was.
  std::vector<Condition> parsed;
  if (!parser.Parse(&parsed)) return false;
  conditions->insert(conditions->end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace jxqcapture
