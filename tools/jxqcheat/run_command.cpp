#include <string>
#include <vector>

#include "commands.h"
#include "core/menu.h"
#include "desk.h"
#include "error_report.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script/script_variables.h"
#include "script/user_cheat_rows.h"
#include "script/user_cheats.h"

namespace jxqcheat {
namespace {

// The cheats to enable, by name: every cheat of each name given, or every
// cheat when none is. False when a name matches none.
bool ChooseCheats(const RunOptions& options, std::vector<bool>& chosen, std::string* error) {
  chosen.assign(static_cast<size_t>(CheatCount()), options.enable.empty());
  for (const std::string& wanted : options.enable) {
    bool found = false;
    for (int n = 0; n < CheatCount(); ++n) {
      if (CheatName(n) != wanted) continue;
      chosen[static_cast<size_t>(n)] = true;
      found = true;
    }
    if (!found) {
      *error = "no cheat named \"" + wanted + "\"";
      return false;
    }
  }
  return true;
}

// The user cheat rows' turns of one frame pass, with the menu closed, up to
// the first that makes the console fault: its number, or -1.
int RunCheatRows(ErrorReport& report, Situation situation) {
  for (int n = 0; n < CheatCount(); ++n) {
    RowContext row = {kFirstUserCheatSlot + n, CheatSlots[kFirstUserCheatSlot + n] != 0, false, false};
    RowResult result = {false, false, row.enabled, false};
    ErrorReport::BeginRun();
    UserCheatRow(row, result);
    // A cheat that waited for room in this frame did not run: no new error.
    if (result.error && ScriptErrorText[0] != 0) report.Add(n, false, situation);
    if (!ConsoleTrouble().empty()) return n;
  }
  return -1;
}

// Where the console faulted: in the frame (counted from 1) and, when it was
// during a cheat's run, that cheat; otherwise in the game's frame or the
// plug-in's refresh after the cheats, or never (frame 0).
struct Fault {
  int frame = 0;
  int cheat = -1;
};

// The console as the run starts: the cheats chosen switched on and the
// player where the options say.
bool PrepareConsole(const RunOptions& options, const std::vector<bool>& chosen, std::string* error) {
  if (options.inVehicle && !EnterVehicle()) {
    *error = "there is no vehicle to enter";
    return false;
  }
  for (int n = 0; n < CheatCount(); ++n) CheatSlots[kFirstUserCheatSlot + n] = chosen[static_cast<size_t>(n)] ? 1 : 0;
  return true;
}

// The frames, then the game's frame after the last one, which shows what the
// cheats did to the game's pointers. Stops at a fault.
Fault RunFrames(ErrorReport& report, Situation situation, int frames) {
  Fault fault;
  for (int frame = 1; frame <= frames + 1; ++frame) {
    DeskFrame();
    if (!ConsoleTrouble().empty()) return {frame, -1};
    if (frame > frames) break;
    const int running = RunCheatRows(report, situation);
    if (!ConsoleTrouble().empty()) return {frame, running};
  }
  return fault;
}

// A fault after the cheats' runs of several cheats: each chosen cheat runs
// alone on a fresh console up to that frame; those that make it fault alone
// are blamed. False when none does (the report says so) or the console
// cannot start again.
bool BlameCheats(const RunOptions& options, const std::vector<bool>& chosen, const Fault& fault, ErrorReport& report,
                 Situation situation, std::FILE* out) {
  const std::string together = ConsoleTrouble();
  bool blamed = false;
  for (int n = 0; n < CheatCount(); ++n) {
    if (!chosen[static_cast<size_t>(n)]) continue;
    std::vector<bool> alone(chosen.size(), false);
    alone[static_cast<size_t>(n)] = true;
    CloseDesk();
    std::string error;
    if (!OpenDesk({options.file, options.build}, &error) || !PrepareConsole(options, alone, &error)) return false;
    ErrorReport ignored;
    const Fault found = RunFrames(ignored, situation, fault.frame - 1);
    if (found.frame == 0) continue;
    report.AddFault(n, situation, ConsoleTrouble() + ", in frame " + std::to_string(found.frame));
    blamed = true;
  }
  if (!blamed) {
    std::fprintf(out, "%s: with the cheats together, and with none alone, %s, in frame %d\n", CheatFileName().c_str(),
                 together.c_str(), fault.frame);
  }
  return blamed;
}

void PrintVariable(const std::string& name, const std::vector<bool>& chosen, std::FILE* out) {
  for (int n = 0; n < CheatCount(); ++n) {
    if (!chosen[static_cast<size_t>(n)]) continue;
    ScriptRun.key = UserCheatTable.cheats[n].bodyStart;
    ScriptVar* var = nullptr;
    if (FindVariable(name.data(), name.data() + name.size(), false, &var) != kVariableFound) continue;
    if (var->value.isFloat) {
      std::fprintf(out, "%s = %.9gf\n", name.c_str(), static_cast<double>(var->value.real));
    } else {
      std::fprintf(out, "%s = %d\n", name.c_str(), var->value.integer);
    }
    return;
  }
  std::fprintf(out, "%s = undeclared\n", name.c_str());
}

int Fail(const std::string& error) {
  std::fprintf(stderr, "jxqcheat: %s\n", error.c_str());
  CloseDesk();
  return 2;
}

}  // namespace

int RunCommand(const RunOptions& options, std::FILE* out) {
  std::string error;
  if (!OpenDesk({options.file, options.build}, &error)) return Fail(error);
  std::vector<bool> chosen;
  if (!ChooseCheats(options, chosen, &error) || !PrepareConsole(options, chosen, &error)) return Fail(error);

  ErrorReport report;
  const Situation situation = options.inVehicle ? kInVehicle : kOnFoot;
  const Fault fault = RunFrames(report, situation, options.frames);
  for (const std::string& name : options.print) PrintVariable(name, chosen, out);
  bool consoleFine = true;
  if (fault.cheat >= 0) {
    report.AddFault(fault.cheat, situation, ConsoleTrouble() + ", in frame " + std::to_string(fault.frame));
  } else if (fault.frame == 1) {
    std::fprintf(out, "%s: before any cheat ran, %s\n", CheatFileName().c_str(), ConsoleTrouble().c_str());
    consoleFine = false;
  } else if (fault.frame > 0) {
    consoleFine = BlameCheats(options, chosen, fault, report, situation, out);
  }
  report.Print(CheatFileName(), out);
  CloseDesk();
  return report.Empty() && consoleFine ? 0 : 1;
}

}  // namespace jxqcheat
