#include <vector>

#include "commands.h"
#include "core/menu.h"
#include "desk.h"
#include "error_report.h"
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

// The user cheat rows' turns of one frame pass, with the menu closed.
void RunCheatRows(ErrorReport& report, Situation situation) {
  for (int n = 0; n < CheatCount(); ++n) {
    RowContext row = {kFirstUserCheatSlot + n, CheatSlots[kFirstUserCheatSlot + n] != 0, false, false};
    RowResult result = {false, false, row.enabled, false};
    ErrorReport::BeginRun();
    UserCheatRow(row, result);
    if (result.error) report.Add(n, false, UserCheatTable.cheats[n].bodyStart, situation);
  }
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
  if (!ChooseCheats(options, chosen, &error)) return Fail(error);
  if (options.inVehicle && !EnterVehicle()) return Fail("there is no vehicle to enter");
  for (int n = 0; n < CheatCount(); ++n) CheatSlots[kFirstUserCheatSlot + n] = chosen[static_cast<size_t>(n)] ? 1 : 0;

  ErrorReport report;
  const Situation situation = options.inVehicle ? kInVehicle : kOnFoot;
  for (int frame = 0; frame < options.frames; ++frame) {
    DeskFrame();
    RunCheatRows(report, situation);
  }
  for (const std::string& name : options.print) PrintVariable(name, chosen, out);
  report.Print(CheatFileName(), out);
  CloseDesk();
  return report.Empty() ? 0 : 1;
}

}  // namespace jxqcheat
