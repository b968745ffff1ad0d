/*
 * Carries out a parsed scenario command by command on the simulated console and sums the run up in
 * one outcome. RunScenario hands a Runner, which holds the state that lasts between commands, to
 * RunCommand, which switches on the operation and drives the pad, memory, game or memory stick. A
 * command that cannot be carried out returns false with a reason and ends the run; an expectation
 * that does not hold sets a flag and the run goes on. The console's fault state is asked after
 * each command and outranks both.
 */
#include "scenario_run.h"

#include <cinttypes>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "console/console.h"
#include "hostgame/game.h"
#include "screen_lines.h"
#include "snapshot.h"

namespace jxqsim {
namespace {

// RunScenario fills this by position, so fields added or moved here must be matched there. The
// folder is a reference and has to outlive the Runner.
struct Runner {
  const std::string& folder;
  std::FILE* out;
  uint32_t buttons = 0;
  uint8_t stickX = 128, stickY = 128;
  bool expectationFailed = false;
  std::string error;  // why the current command could not be carried out
  // remember file: each path's bytes, or none when there was no file.
  std::map<std::string, std::optional<std::string>> remembered;
};

// The console takes buttons and stick together, so the stored stick position is sent along each
// time; a stick command therefore stays in force through later holds and presses.
void SetPad(Runner& r, uint32_t buttons) {
  r.buttons = buttons;
  sim::SetPad(r.buttons, r.stickX, r.stickY);
}

// Looks objects up afresh for each command, since the player or vehicle may appear, change or
// vanish as frames run. A lookup that gives 0 means there is no such object.
bool ResolveAddress(const Address& a, uint32_t* address, std::string* error) {
  uint32_t base = a.value;
  if (a.base == Address::Build1) base = hostgame::BuildAddress(a.value);
  if (a.base == Address::Player) {
    base = hostgame::PlayerAddress();
    if (base == 0) *error = "there is no player object yet";
  }
  if (a.base == Address::Vehicle) {
    base = hostgame::PlayerVehicleAddress();
    if (base == 0) *error = "the player is not in a vehicle";
  }
  if (a.base == Address::Mission || a.base == Address::Garage) {
    base = a.base == Address::Mission ? hostgame::MissionAddress() : hostgame::GarageAddress();
    if (base == 0) *error = "the game has made no mission and no garage yet";
  }
  // Zero is a legal absolute address, so it is passed on to the console. The offset is added
  // modulo 2^32: -4 becomes 0xFFFFFFFC, and the sum lands four bytes below the base.
  if (base == 0 && a.base != Address::Absolute) return false;
  *address = base + static_cast<uint32_t>(a.offset);
  return true;
}

const char* WidthName(Width w) {
  switch (w) {
    case Width::U8: return "8";
    case Width::U16: return "16";
    case Width::U32: return "32";
    case Width::Float: return "float";
  }
  return "";
}

struct Reading {
  uint32_t bits;  // the word as read, zero-extended
  float real;     // for Width::Float
};

// A bad address shows up in sim::Faulted(), not in the result, so callers ask that before they use
// the reading.
Reading Read(Width w, uint32_t address) {
  switch (w) {
    case Width::U8: return {sim::Peek8(address), 0};
    case Width::U16: return {sim::Peek16(address), 0};
    case Width::U32: return {sim::Peek32(address), 0};
    case Width::Float: return {sim::Peek32(address), sim::PeekFloat(address)};
  }
  return {};
}

std::string Format(Width w, Reading v) {
  char text[64];
  if (w == Width::Float) {
    // Nine significant digits are enough to tell any two different floats apart.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v.real));
  } else {
    // Pads the hex to the width that was read: the value 10 prints as "10 (0x0A)" for a byte and
    // "10 (0x0000000A)" for a word.
    int digits = w == Width::U8 ? 2 : (w == Width::U16 ? 4 : 8);
    std::snprintf(text, sizeof text, "%" PRIu32 " (0x%0*" PRIX32 ")", v.bits, digits, v.bits);
  }
  return text;
}

// The width decides which bit is the sign: 0xFF is -1 as U8 but 255 as U16.
int64_t SignExtended(Width w, uint32_t bits) {
  if (w == Width::U8) return static_cast<int8_t>(bits);
  if (w == Width::U16) return static_cast<int16_t>(bits);
  return static_cast<int32_t>(bits);
}

// Both sides share one type, so callers widen first and no signed value meets an unsigned one.
// With a NaN on either side, NotEqual alone holds.
template <typename T>
bool Holds(Compare c, T a, T b) {
  switch (c) {
    case Compare::Equal: return a == b;
    case Compare::NotEqual: return a != b;
    case Compare::Less: return a < b;
    case Compare::LessEqual: return a <= b;
    case Compare::Greater: return a > b;
    case Compare::GreaterEqual: return a >= b;
  }
  return false;
}

// The expected value picks the reading's interpretation. Floats are compared in float precision,
// so that 0.1 can equal a stored 0.1f; a real value against an integer width is compared as
// double.
bool Satisfies(Width w, Reading v, Compare c, const Value& expected) {
  if (w == Width::Float) return Holds(c, v.real, ValueAsFloat(expected));
  if (expected.isFloat) return Holds(c, static_cast<double>(v.bits), expected.real);
  // A negative number makes the reading signed, for every operator: a byte 0xFF equals -1 here and
  // 255 below, but it is not greater than -1.
  if (expected.integer < 0) return Holds(c, SignExtended(w, v.bits), expected.integer);
  return Holds(c, static_cast<int64_t>(v.bits), expected.integer);
}

// Indexed by the enum's numeric value, so the texts must stand in the order of Compare's values.
const char* CompareText(Compare c) {
  static const char* kTexts[] = {"==", "!=", "<", "<=", ">", ">="};
  return kTexts[static_cast<int>(c)];
}

// The parser lets only pokefloat take a value that is not an integer.
void Poke(Width w, uint32_t address, const Value& v) {
  if (w == Width::Float) {
    sim::PokeFloat(address, ValueAsFloat(v));
    return;
  }
  // Keeps the low bits: -1 becomes 0xFFFFFFFF and is stored as 0xFF by a byte poke, and 300 is
  // stored there as 44.
  uint32_t bits = static_cast<uint32_t>(v.integer);
  switch (w) {
    case Width::U8: sim::Poke8(address, static_cast<uint8_t>(bits)); break;
    case Width::U16: sim::Poke16(address, static_cast<uint16_t>(bits)); break;
    default: sim::Poke32(address, bits); break;
  }
}

// The vehicle events can be refused by the game; the others report nothing and count as done,
// which is why done starts out true.
bool RunEvent(const Command& c, std::string* error) {
  bool done = true;
  switch (c.event) {
    case Event::EnterVehicle: done = hostgame::EnterNearestVehicle(); break;
    case Event::LeaveVehicle: done = hostgame::LeaveCurrentVehicle(); break;
    case Event::FlipVehicle: done = hostgame::FlipVehicle(); break;
    case Event::CutSceneStart: hostgame::StartCutScene(); break;
    case Event::CutSceneEnd: hostgame::EndCutScene(); break;
    case Event::Reset: hostgame::ResetGame(); break;
    case Event::Marker: hostgame::PlaceMarker(c.x, c.y); break;
    case Event::Pay: hostgame::PayOut(c.amount); break;
  }
  if (!done) *error = "the game cannot do " + c.name + " now (no player yet, or nothing to do it with)";
  return done;
}

void PrintScreen(Runner& r, const Command& c) {
  ScreenLines text;
  ReadScreenLines(&text);
  for (int line = 0; line < kScreenLines; ++line) {
    if (c.screenLine >= 0 && c.screenLine != line) continue;
    if (text.lines[line].empty()) std::fprintf(r.out, "screen %2d:\n", line);
    else std::fprintf(r.out, "screen %2d: [%06X] %s\n", line, text.colours[line], text.lines[line].c_str());
  }
}

// A mismatch is printed and flagged but does not stop the run, so one run can show several
// failures.
void ExpectScreen(Runner& r, const Command& c) {
  ScreenLines text;
  ReadScreenLines(&text);
  const std::string& seen = text.lines[c.screenLine];
  // compare() cuts the range at the end of the line, so a line shorter than the wanted beginning
  // does not match.
  bool holds = c.prefix ? seen.compare(0, c.text.size(), c.text) == 0 : seen == c.text;
  if (!holds) r.expectationFailed = true;
  std::fprintf(r.out, "%s line %d: screen %d %s \"%s\"%s%s%s\n", holds ? "ok" : "FAILED", c.line, c.screenLine,
               c.prefix ? "starts" : "==", c.text.c_str(), holds ? "" : ", is \"", holds ? "" : seen.c_str(),
               holds ? "" : "\"");
}

// The stick file's bytes, or none when there is no such file.
bool ReadStickFile(const std::string& path, std::optional<std::string>* bytes, std::string* error) {
  char host[4096];
  if (!sim::HostPath(path.c_str(), host, sizeof host)) {
    *error = path + " is no path on the memory stick";
    return false;
  }
  std::ifstream file(host, std::ios::binary);
  // A file that cannot be opened is reported as absent, not as an error, so that a scenario can
  // also check that no file appears.
  if (!file) {
    bytes->reset();
    return true;
  }
  *bytes = std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return true;
}

std::string Describe(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes" : "no file";
}

bool RememberFile(Runner& r, const Command& c) {
  std::optional<std::string> bytes;
  if (!ReadStickFile(c.path, &bytes, &r.error)) return false;
  // A second remember of the same path replaces the first, so later checks compare with the newest
  // state.
  r.remembered[c.path] = bytes;
  std::fprintf(r.out, "remembered %s (%s)\n", c.path.c_str(), Describe(bytes).c_str());
  return true;
}

bool ExpectFileUnchanged(Runner& r, const Command& c) {
  auto kept = r.remembered.find(c.path);
  // Without a remembered state there is nothing to judge, so the command fails and ends the run
  // instead of counting as a failed expectation.
  if (kept == r.remembered.end()) {
    r.error = "expect file " + c.path + " unchanged needs a remember file " + c.path + " before it";
    return false;
  }
  std::optional<std::string> bytes;
  if (!ReadStickFile(c.path, &bytes, &r.error)) return false;
  // Two absent files are equal, and an absent one differs from any present one, even an empty one.
  const bool holds = bytes == kept->second;
  std::string seen;
  if (!holds) {
    seen = ", is " + Describe(bytes);
    // With both present, finds the first differing index, counted from 0: "abcd" against "abXd"
    // gives 2. When one is the beginning of the other, it is the shorter length: "abc" against
    // "abcd" gives 3.
    if (bytes && kept->second) {
      size_t at = 0;
      while (at < bytes->size() && at < kept->second->size() && (*bytes)[at] == (*kept->second)[at]) ++at;
      seen += ", the first difference at byte " + std::to_string(at);
    }
    r.expectationFailed = true;
  }
  std::fprintf(r.out, "%s line %d: file %s unchanged (%s)%s\n", holds ? "ok" : "FAILED", c.line, c.path.c_str(),
               Describe(kept->second).c_str(), seen.c_str());
  return true;
}

// Carries out one command; false when it could not (r.error says why).
bool RunCommand(Runner& r, const Command& c) {
  uint32_t address = 0;
  switch (c.op) {
    case Op::Wait:
      sim::RunFrames(c.frames);
      return true;
    case Op::Hold:
      SetPad(r, c.buttons);
      sim::RunFrames(c.frames);
      SetPad(r, 0);
      return true;
    case Op::Press:
      // One frame down and one frame up, so two presses of the same button in a row have a frame
      // between them with it released. A press thus takes two frames.
      SetPad(r, c.buttons);
      sim::RunFrames(1);
      SetPad(r, 0);
      sim::RunFrames(1);
      return true;
    case Op::Stick:
      r.stickX = c.stickX;
      r.stickY = c.stickY;
      // Sends the new stick position with the buttons unchanged. No frame runs here; the game can
      // see it from the next command that runs frames.
      SetPad(r, r.buttons);
      return true;
    case Op::GameEvent:
      return RunEvent(c, &r.error);
    case Op::Snapshot: {
      std::string path = r.folder + "/" + c.name;
      if (!WriteSnapshot(path, &r.error)) return false;
      std::fprintf(r.out, "snapshot %s\n", path.c_str());
      return true;
    }
    case Op::Peek: {
      if (!ResolveAddress(c.address, &address, &r.error)) return false;
      Reading v = Read(c.width, address);
      // After a fault the reading means nothing and is not printed. Returning true is enough, as
      // RunScenario asks for the fault next.
      if (!sim::Faulted()) std::fprintf(r.out, "peek%s %s = %s\n", WidthName(c.width), c.address.text.c_str(), Format(c.width, v).c_str());
      return true;
    }
    case Op::Poke:
      if (!ResolveAddress(c.address, &address, &r.error)) return false;
      Poke(c.width, address, c.value);
      return true;
    case Op::ExpectPeek: {
      if (!ResolveAddress(c.address, &address, &r.error)) return false;
      Reading v = Read(c.width, address);
      // Leaves before judging, so a faulted read is not also recorded as a failed expectation.
      if (sim::Faulted()) return true;
      bool holds = Satisfies(c.width, v, c.compare, c.value);
      if (!holds) r.expectationFailed = true;
      std::fprintf(r.out, "%s line %d: peek%s %s %s %s, is %s\n", holds ? "ok" : "FAILED", c.line, WidthName(c.width),
                   c.address.text.c_str(), CompareText(c.compare), c.value.text.c_str(), Format(c.width, v).c_str());
      return true;
    }
    case Op::Screen:
      PrintScreen(r, c);
      return true;
    case Op::ExpectScreen:
      ExpectScreen(r, c);
      return true;
    case Op::StickRoom:
      sim::SetStickRoom(c.room);
      return true;
    case Op::WriteProtect:
      sim::SetStickWriteProtected(c.on);
      return true;
    case Op::RememberFile:
      return RememberFile(r, c);
    case Op::ExpectFileUnchanged:
      return ExpectFileUnchanged(r, c);
  }
  return false;
}

}  // namespace

RunOutcome RunScenario(const Scenario& scenario, const std::string& outputFolder, std::FILE* out) {
  Runner r{outputFolder, out, 0, 128, 128, false, std::string(), {}};
  // Puts the console's pad in the state the Runner starts from, so input left from before the run
  // does not leak in.
  sim::SetPad(0, 128, 128);
  for (const Command& c : scenario.commands) {
    bool done = RunCommand(r, c);
    // Asked before done, so a command that both faults and fails is reported as a fault.
    if (sim::Faulted()) {
      std::fprintf(out, "%s:%d: the console faulted: %s\n", scenario.name.c_str(), c.line, sim::FaultReport());
      return RunOutcome::Faulted;
    }
    if (!done) {
      std::fprintf(out, "%s:%d: %s\n", scenario.name.c_str(), c.line, r.error.c_str());
      return RunOutcome::Failed;
    }
  }
  // Reached when every command was carried out; a fault or failure has already returned, whatever
  // expectations failed before it.
  return r.expectationFailed ? RunOutcome::ExpectationFailed : RunOutcome::Passed;
}

}  // namespace jxqsim
