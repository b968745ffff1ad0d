// The scenario language's parser: one command a line, words split at blanks,
// a quoted text as the last word of "expect screen".
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "buttons.h"
#include "scenario.h"
#include "screen_lines.h"

namespace jxqsim {
namespace {

// The limit is inclusive: ParseFrames takes 1000000 and refuses 1000001.
constexpr int kMaxFrames = 1000000;  // about 4.6 hours of game time in one command

// One scenario line after splitting. A blank or comment line leaves words empty, and ParseScenario
// skips it on that sign.
struct Line {
  std::vector<std::string> words;
  bool quoted = false;  // the last word was written in double quotes
};

// Walks the line once with an index and appends each word it finds. The one failure is a quote
// that is not closed on the same line. A '\r' counts as a blank, so files with CRLF line ends
// split the same way.
bool SplitLine(const std::string& text, Line* line, std::string* error) {
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // A '#' outside quotes ends the line even when it touches a word: "wait 5#x" yields "wait"
      // and "5".
      break;
    } else if (c == '"') {
      // There is no escape, so a text cannot hold a double quote, but blanks and '#' inside it are
      // kept. For "a # b" at i = 0 the closing quote is at 6, and the word is the five characters
      // between.
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        *error = "unterminated quoted text";
        return false;
      }
      line->words.push_back(text.substr(i + 1, close - i - 1));
      // The quotes are stripped from the word, so this flag is the one trace of them that
      // ParseCommand can check.
      line->quoted = true;
      i = close + 1;
    } else {
      // The character at i is none of these stops, so end lies beyond i and the loop moves forward
      // each time round.
      size_t end = text.find_first_of(" \t\r#\"", i);
      if (end == std::string::npos) end = text.size();
      line->words.push_back(text.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// Takes decimal, or hex after 0x or -0x. The base is chosen here rather than by strtoll's base 0,
// which would read a leading zero as octal: "010" is 10, not 8. The result may be written even
// when false is returned, so callers use it after success.
bool ParseInteger(const std::string& s, int64_t* out) {
  // Without this test an empty word would pass the check at the end: strtoll would convert nothing
  // and leave end at the terminator.
  if (s.empty()) return false;
  bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  bool negativeHex = s.size() > 3 && s[0] == '-' && s[1] == '0' && (s[2] == 'x' || s[2] == 'X');
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  *out = std::strtoll(s.c_str(), &end, hex || negativeHex ? 16 : 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

// Tries an integer first, then a real number. An integer fills both number fields. A real one
// leaves in integer whatever the first attempt wrote, 1 for "1.5", so isFloat has to be looked at
// before integer is used. "1e3" counts as real although its value is whole.
bool ParseValue(const std::string& s, Value* v) {
  v->text = s;
  v->isFloat = false;
  if (ParseInteger(s, &v->integer)) {
    v->real = static_cast<double>(v->integer);
    return true;
  }
  char* end = nullptr;
  errno = 0;
  v->real = std::strtod(s.c_str(), &end);
  v->isFloat = true;
  return errno == 0 && end != s.c_str() && *end == '\0';
}

// Zero frames are allowed. The range is checked in 64 bits before the cast, so a huge count cannot
// wrap into a valid one.
bool ParseFrames(const std::string& s, int* frames) {
  int64_t n;
  if (!ParseInteger(s, &n) || n < 0 || n > kMaxFrames) return false;
  *frames = static_cast<int>(n);
  return true;
}

bool ParseStickByte(const std::string& s, uint8_t* out) {
  int64_t n;
  if (!ParseInteger(s, &n) || n < 0 || n > 255) return false;
  *out = static_cast<uint8_t>(n);
  return true;
}

// Reads an object name with an optional offset, '@' and a number, or a bare number. "player+0x10"
// becomes base Player with offset 16. Objects stay symbolic here, because ResolveAddress looks
// them up when the command runs.
bool ParseAddress(const std::string& s, Address* a) {
  a->text = s;
  a->offset = 0;
  a->value = 0;
  std::string rest;
  int64_t n;
  static const struct {
    const char* name;
    Address::Base base;
  } kObjects[] = {{"player", Address::Player}, {"vehicle", Address::Vehicle}, {"mission", Address::Mission},
                  {"garage", Address::Garage}};
  bool named = false;
  for (const auto& object : kObjects) {
    if (!named && s.rfind(object.name, 0) == 0) {
      a->base = object.base;
      rest = s.substr(std::strlen(object.name));
      named = true;
    }
  }
  if (!named) {
    a->base = s[0] == '@' ? Address::Build1 : Address::Absolute;
    // The number must fill the rest of the word, so an offset such as "0x100+4" is refused here;
    // offsets belong to the named objects.
    if (!ParseInteger(a->base == Address::Build1 ? s.substr(1) : s, &n) || n < 0 || n > 0xFFFFFFFFll) return false;
    a->value = static_cast<uint32_t>(n);
    return true;
  }
  if (rest.empty()) return true;
  // This also refuses longer words that merely begin with an object's name, such as "players".
  if (rest[0] != '+' && rest[0] != '-') return false;
  if (!ParseInteger(rest.substr(1), &n) || n > 0xFFFFFFFFll) return false;
  a->offset = rest[0] == '-' ? -n : n;
  return true;
}

// Leaves the width alone when it returns false, so ParseCommand can use it to probe whether a verb
// belongs to the peek or poke family. With stem "peek", "peek16" leaves the tail "16" and gives
// U16.
bool ParseWidth(const std::string& word, const char* stem, Width* w) {
  std::string s(stem);
  if (word.rfind(s, 0) != 0) return false;
  std::string tail = word.substr(s.size());
  if (tail == "8") *w = Width::U8;
  else if (tail == "16") *w = Width::U16;
  else if (tail == "32") *w = Width::U32;
  else if (tail == "float") *w = Width::Float;
  else return false;
  return true;
}

// Whole words are compared, so "<" cannot match the start of "<=" and the table's order does not
// matter.
bool ParseCompare(const std::string& s, Compare* c) {
  static const struct {
    const char* text;
    Compare compare;
  } kOps[] = {{"==", Compare::Equal},     {"!=", Compare::NotEqual}, {"<", Compare::Less},
              {"<=", Compare::LessEqual}, {">", Compare::Greater},  {">=", Compare::GreaterEqual}};
  for (const auto& op : kOps) {
    if (s == op.text) {
      *c = op.compare;
      return true;
    }
  }
  return false;
}

// Finds the event by name, then checks its arguments: pay takes one, marker two, the others none.
// The name is stored as well, for RunEvent's message when the game refuses.
bool ParseEvent(const std::vector<std::string>& w, Command* c, std::string* error) {
  static const struct {
    const char* name;
    Event event;
  } kEvents[] = {{"enter-vehicle", Event::EnterVehicle}, {"leave-vehicle", Event::LeaveVehicle},
                 {"flip-vehicle", Event::FlipVehicle},   {"cutscene-start", Event::CutSceneStart},
                 {"cutscene-end", Event::CutSceneEnd},   {"reset", Event::Reset},
                 {"marker", Event::Marker},              {"pay", Event::Pay}};
  if (w.size() < 2) {
    *error = "game needs an event";
    return false;
  }
  for (const auto& e : kEvents) {
    if (w[1] != e.name) continue;
    c->event = e.event;
    c->name = e.name;
    if (e.event == Event::Pay) {
      Value amount;
      // The isFloat test keeps "1.5" from passing as 1, and the bounds make the cast to 32 bits
      // exact. Negative amounts are accepted.
      if (w.size() == 3 && ParseValue(w[2], &amount) && !amount.isFloat && amount.integer >= INT32_MIN &&
          amount.integer <= INT32_MAX) {
        c->amount = static_cast<int32_t>(amount.integer);
        return true;
      }
      *error = "usage: game pay DOLLARS";
      return false;
    }
    if (e.event != Event::Marker) {
      if (w.size() == 2) return true;
      *error = "game " + w[1] + " takes no arguments";
      return false;
    }
    Value x, y;
    if (w.size() == 4 && ParseValue(w[2], &x) && ParseValue(w[3], &y)) {
      c->x = ValueAsFloat(x);
      c->y = ValueAsFloat(y);
      return true;
    }
    *error = "usage: game marker X Y";
    return false;
  }
  *error = "unknown game event '" + w[1] + "'";
  return false;
}

// A plain file name ending in ".png": snapshots stay inside the output folder.
bool IsSnapshotName(const std::string& s) {
  // Five characters mean at least one before ".png", and they keep size() - 4 from wrapping below
  // zero.
  if (s.size() < 5 || s.compare(s.size() - 4, 4, ".png") != 0 || s[0] == '.') return false;
  return s.find('/') == std::string::npos && s.find('\\') == std::string::npos;
}

// Checks the prefix alone; ReadStickFile asks sim::HostPath about the whole path when the command
// runs.
bool IsStickPath(const std::string& s) { return s.rfind("ms0:/", 0) == 0; }

// Needs at least one word, since the verb is w[0]. The op may be set before the arguments are
// checked; ParseScenario drops the command when this returns false.
bool ParseCommand(const Line& line, Command* c, std::string* error) {
  const std::vector<std::string>& w = line.words;
  const std::string& verb = w[0];
  // Returns false so that "parsed || usage(...)" gives true on success and otherwise sets the
  // message and fails in one expression.
  auto usage = [&](const char* text) {
    *error = std::string("usage: ") + text;
    return false;
  };
  if (line.quoted && !(verb == "expect" && w.size() > 1 && w[1] == "screen")) return usage("quoted text only in expect screen");
  if (verb == "wait") {
    c->op = Op::Wait;
    return (w.size() == 2 && ParseFrames(w[1], &c->frames)) || usage("wait FRAMES");
  }
  if (verb == "hold") {
    c->op = Op::Hold;
    if (w.size() != 3 || !ParseFrames(w[2], &c->frames)) return usage("hold BUTTONS FRAMES");
    if (!ParseButtons(w[1], &c->buttons)) return usage("hold BUTTONS FRAMES, buttons such as L1+UP");
    return true;
  }
  if (verb == "press") {
    c->op = Op::Press;
    return (w.size() == 2 && ParseButtons(w[1], &c->buttons)) || usage("press BUTTONS, buttons such as CROSS or L1+UP");
  }
  if (verb == "stick") {
    c->op = Op::Stick;
    return (w.size() == 3 && ParseStickByte(w[1], &c->stickX) && ParseStickByte(w[2], &c->stickY)) ||
           usage("stick X Y, each 0..255");
  }
  if (verb == "game") {
    c->op = Op::GameEvent;
    return ParseEvent(w, c, error);
  }
  if (verb == "snapshot") {
    c->op = Op::Snapshot;
    if (w.size() != 2 || !IsSnapshotName(w[1])) return usage("snapshot NAME.png (a plain file name)");
    c->name = w[1];
    return true;
  }
  if (ParseWidth(verb, "peek", &c->width)) {
    c->op = Op::Peek;
    return (w.size() == 2 && ParseAddress(w[1], &c->address)) || usage("peek8|peek16|peek32|peekfloat ADDRESS");
  }
  if (ParseWidth(verb, "poke", &c->width)) {
    c->op = Op::Poke;
    if (w.size() != 3 || !ParseAddress(w[1], &c->address) || !ParseValue(w[2], &c->value)) {
      return usage("poke8|poke16|poke32|pokefloat ADDRESS VALUE");
    }
    // Poke writes the integer field for these widths, so a real value has to be stopped here.
    return c->width == Width::Float || !c->value.isFloat || usage("poke8|poke16|poke32 ADDRESS INTEGER");
  }
  if (verb == "screen") {
    c->op = Op::Screen;
    // Without a number screenLine keeps its default; PrintScreen takes a negative one to mean the
    // whole screen.
    if (w.size() == 1) return true;
    int64_t n;
    if (w.size() == 2 && ParseInteger(w[1], &n) && n >= 0 && n < kScreenLines) {
      c->screenLine = static_cast<int>(n);
      return true;
    }
    return usage("screen [LINE], LINE 0..29");
  }
  if (verb == "memstick") {
    if (w.size() == 3 && w[1] == "room") {
      c->op = Op::StickRoom;
      int64_t bytes;
      if (w[2] == "unlimited") return true;
      if (ParseInteger(w[2], &bytes) && bytes >= 0) {
        c->room = bytes;
        return true;
      }
    }
    if (w.size() == 3 && w[1] == "write-protect" && (w[2] == "on" || w[2] == "off")) {
      c->op = Op::WriteProtect;
      c->on = w[2] == "on";
      return true;
    }
    return usage("memstick room BYTES|unlimited, or memstick write-protect on|off");
  }
  if (verb == "remember") {
    c->op = Op::RememberFile;
    if (w.size() == 3 && w[1] == "file" && IsStickPath(w[2])) {
      c->path = w[2];
      return true;
    }
    return usage("remember file PATH, PATH an ms0:/ path");
  }
  // The file and screen forms come before the general expect, which would take their second word
  // for a peek width and refuse it.
  if (verb == "expect" && w.size() > 1 && w[1] == "file") {
    c->op = Op::ExpectFileUnchanged;
    if (w.size() == 4 && w[3] == "unchanged" && IsStickPath(w[2])) {
      c->path = w[2];
      return true;
    }
    return usage("expect file PATH unchanged, PATH an ms0:/ path");
  }
  if (verb == "expect" && w.size() > 1 && w[1] == "screen") {
    c->op = Op::ExpectScreen;
    int64_t n;
    // With "starts" only the line's beginning is compared, for lines that
    // end in live values.
    c->prefix = w.size() == 5 && w[3] == "starts";
    // The line 'expect screen 3 "Hi"' has four words, and five with "starts" before the text. The
    // upper bound matters beyond the message, because ExpectScreen indexes its array with this
    // number unchecked.
    if ((w.size() != 4 && !c->prefix) || !line.quoted || !ParseInteger(w[2], &n) || n < 0 || n >= kScreenLines) {
      return usage("expect screen LINE [starts] \"TEXT\", LINE 0..29");
    }
    c->screenLine = static_cast<int>(n);
    c->text = w.back();
    return true;
  }
  if (verb == "expect") {
    c->op = Op::ExpectPeek;
    if (w.size() == 5 && ParseWidth(w[1], "peek", &c->width) && ParseAddress(w[2], &c->address) &&
        ParseCompare(w[3], &c->compare) && ParseValue(w[4], &c->value)) {
      return true;
    }
    return usage("expect peek8|peek16|peek32|peekfloat ADDRESS OP VALUE, OP one of == != < <= > >=");
  }
  *error = "unknown command '" + verb + "'";
  return false;
}

}  // namespace

// Stops at the first bad line with a message such as "name:7: usage: wait FRAMES"; the commands
// before it stay in the scenario. Blank and comment lines count towards the number. An empty text
// succeeds with no commands.
bool ParseScenario(const std::string& name, const std::string& text, Scenario* scenario, std::string* error) {
  scenario->name = name;
  scenario->commands.clear();
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Line line;
    std::string what;
    Command command;
    command.line = number;
    // The empty() test has to come first, as ParseCommand reads the first word without checking.
    bool ok = SplitLine(text.substr(start, end - start), &line, &what) &&
              (line.words.empty() || ParseCommand(line, &command, &what));
    if (!ok) {
      *error = name + ":" + std::to_string(number) + ": " + what;
      return false;
    }
    if (!line.words.empty()) scenario->commands.push_back(command);
    // Steps over the newline. After a last line without one, start is size() + 1, which ends the
    // loop too.
    start = end + 1;
  }
  return true;
}

}  // namespace jxqsim
