#include "commands.h"
#include "desk.h"
#include "error_report.h"
#include "script/user_cheat_parts.h"
#include "script/user_cheats.h"

namespace jxqcheat {
namespace {

constexpr int kEveryCheat = -1;

// One frame pass in which every body runs (or only cheat `only`'s), each
// followed by its switch-off part, in file order, then the game's next
// frame: a cheat that broke one of the game's pointers makes the game or the
// plug-in's refresh fault there. True when the console is in trouble.
bool RunPass(ErrorReport& report, Situation situation, int only) {
  DeskFrame();
  for (int n = 0; n < CheatCount() && ConsoleTrouble().empty(); ++n) {
    if (only != kEveryCheat && n != only) continue;
    const UserCheat& cheat = UserCheatTable.cheats[n];
    ErrorReport::BeginRun();
    if (!RunCheatBody(cheat)) report.Add(n, false, situation);
    if (!HasSwitchOffPart(cheat) || !ConsoleTrouble().empty()) continue;
    ErrorReport::BeginRun();
    if (!RunCheatSwitchOffPart(cheat)) report.Add(n, true, situation);
  }
  if (ConsoleTrouble().empty()) DeskFrame();
  return !ConsoleTrouble().empty();
}

// A fresh console, as after a crash, with the player on foot or in a vehicle.
bool Restart(const std::string& file, Situation situation) {
  CloseDesk();
  std::string error;
  return OpenDesk({file, 1}, &error) && (situation == kOnFoot || EnterVehicle());
}

// The pass of one situation, then each cheat alone on a fresh console: a
// cheat that makes the console fault when it is switched on by itself can
// pass unnoticed among the others (a later one may set the pointer it broke
// back), so every cheat of a file with several is also tried alone, and the
// ones that cause trouble alone are blamed. The console is fresh again
// afterwards. False when the cheats together got the console into trouble
// and no cheat alone is to blame, or the console could not be started again.
bool CheckSituation(const std::string& file, ErrorReport& report, Situation situation, std::FILE* out) {
  const bool troubleTogether = RunPass(report, situation, kEveryCheat);
  if (!troubleTogether && CheatCount() <= 1) return true;
  const std::string together = ConsoleTrouble();
  bool blamed = false;
  for (int n = 0; n < CheatCount(); ++n) {
    if (!Restart(file, situation)) return false;
    if (!RunPass(report, situation, n)) continue;
    report.AddFault(n, situation, ConsoleTrouble());
    blamed = true;
  }
  if (troubleTogether && !blamed) {
    std::fprintf(out, "%s: when the cheats ran together %s, and with none alone, %s\n",
                 CheatFileName().c_str(), situation == kOnFoot ? "on foot" : "in a vehicle", together.c_str());
  }
  return Restart(file, kOnFoot) && (blamed || !troubleTogether);
}

}  // namespace

int CheckCommand(const std::string& file, std::FILE* out) {
  std::string error;
  if (!OpenDesk({file, 1}, &error)) {
    std::fprintf(stderr, "jxqcheat: %s\n", error.c_str());
    CloseDesk();
    return 2;
  }
  const std::string name = CheatFileName();
  std::fprintf(out, "%s: %d cheat%s\n", name.c_str(), CheatCount(), CheatCount() == 1 ? "" : "s");
  if (!LoadMessage().empty()) std::fprintf(out, "%s: %s\n", name.c_str(), LoadMessage().c_str());

  ErrorReport report;
  bool consoleFine = CheckSituation(file, report, kOnFoot, out);
  if (EnterVehicle()) {
    consoleFine = CheckSituation(file, report, kInVehicle, out) && consoleFine;
  } else {
    std::fprintf(out, "%s: no vehicle to enter; the cheats ran on foot only\n", name.c_str());
  }
  report.Print(name, out);
  for (int n = 0; n < CheatCount(); ++n) {
    std::fprintf(out, "  %-6s %s\n", report.Failed(n) ? "ERROR" : "ok", CheatName(n).c_str());
  }
  if (report.Empty()) {
    std::fprintf(out, "every cheat ran without a script error\n");
  } else {
    std::fprintf(out, "%d of %d cheats failed\n", report.FailedCheats(), CheatCount());
  }
  CloseDesk();
  return report.Empty() && consoleFine ? 0 : 1;
}

}  // namespace jxqcheat
