/*
 * Collects the failures of cheat runs and prints them with their places in the original file.
 * BeginRun, the run and Add must follow one another, since Add reads the error globals the run
 * leaves behind. Add and AddFault both store through Merge, which folds repeats together, and
 * Print later turns the stored offsets into lines and columns.
 */
#include "error_report.h"

#include <set>

#include "desk.h"
#include "file_position.h"
#include "script/script_error.h"
#include "script/user_cheat_parts.h"
#include "script/user_cheats.h"

namespace jxqcheat {
namespace {

constexpr char kConsoleTriangle = static_cast<char>(133);

// The console's text for a terminal: its triangle glyph as '^', and no
// carriage return (the excerpt keeps the one that ends its line in a file
// with "\r\n" line ends).
std::string Printable(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '\r') out += *p == kConsoleTriangle ? '^' : *p;
  }
  return out;
}

std::string SituationText(uint8_t situations) {
  if (situations == (kOnFoot | kInVehicle)) return "on foot and in a vehicle";
  return situations == kOnFoot ? "on foot" : "in a vehicle";
}

}  // namespace

void ErrorReport::BeginRun() {
  // Without this reset, a run that fails with no message would be reported with the previous run's
  // position and text.
  ScriptErrorPosition = nullptr;
  ScriptErrorText[0] = 0;
}

void ErrorReport::Add(int cheat, bool switchOffPart, Situation situation) {
  ScriptFailure failure = {cheat, switchOffPart, InCheatText(ScriptErrorPosition), false, 0, Printable(ScriptErrorText),
                           situation};
  const UserCheat& entry = UserCheatTable.cheats[cheat];
  if (failure.hasPosition) {
    // The parts stand where the file has them: comment removal moves text
    // only inside the part that runs.
    const uint32_t start = switchOffPart ? entry.offStart : entry.bodyStart;
    const uint32_t cleaned = static_cast<uint32_t>(ScriptErrorPosition - CheatText);
    failure.offset = OriginalOffset(OriginalText(), start, PartEnd(entry, switchOffPart), cleaned);
  } else {
    failure.offset = entry.nameStart;
  }
  Merge(failure);
}

void ErrorReport::AddFault(int cheat, Situation situation, const std::string& trouble) {
  Merge({cheat, false, false, true, UserCheatTable.cheats[cheat].nameStart, trouble, situation});
}

void ErrorReport::Merge(const ScriptFailure& failure) {
  for (ScriptFailure& known : failures_) {
    // Situations are left out of the comparison: the same error met on foot (1) and in a vehicle
    // (2) becomes one entry holding 3.
    if (known.cheat == failure.cheat && known.switchOffPart == failure.switchOffPart &&
        known.offset == failure.offset && known.text == failure.text) {
      known.situations |= failure.situations;
      return;
    }
  }
  failures_.push_back(failure);
}

bool ErrorReport::Failed(int cheat) const {
  for (const ScriptFailure& failure : failures_) {
    if (failure.cheat == cheat) return true;
  }
  return false;
}

int ErrorReport::FailedCheats() const {
  std::set<int> cheats;
  // The set counts a cheat once even when its body and its "#off" part both failed.
  for (const ScriptFailure& failure : failures_) cheats.insert(failure.cheat);
  return static_cast<int>(cheats.size());
}

void ErrorReport::Print(const std::string& fileName, std::FILE* out) const {
  for (const ScriptFailure& failure : failures_) {
    // The desk must still be open here, as failures hold only the cheat's number and its name is
    // looked up now.
    const FilePosition at = PositionOf(OriginalText(), failure.offset);
    std::fprintf(out, "%s:%d:%d: error in \"%s\"%s, %s\n", fileName.c_str(), at.line, at.column,
                 CheatName(failure.cheat).c_str(), failure.switchOffPart ? " (its #off part)" : "",
                 SituationText(failure.situations).c_str());
    // A fault has no position but does carry text, so it must be tested separately.
    if (failure.hasPosition || failure.fault) {
      std::fprintf(out, "%s\n", failure.text.c_str());
    } else {
      std::fprintf(out, "the run failed without a message of its own: a function called without its arguments, "
                        "as in getint()\n");
    }
  }
}

}  // namespace jxqcheat
