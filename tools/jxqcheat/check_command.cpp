#include <cstring>

#include "commands.h"
#include "desk.h"
#include "error_report.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "script/user_cheats.h"

namespace jxqcheat {
namespace {

// Where the cheat's switch-off part begins in text, or -1 when the first
// '#' after its body does not start "#off". Once a run removed the part's
// comments, the part begins later in CheatText than in the file: the blanks
// after "#off" may have come closer together.
int64_t SwitchOffPart(const char* text, const UserCheat& cheat) {
  const char* mark = std::strchr(text + cheat.bodyStart, '#');
  if (mark == nullptr) return -1;
  const char* part = mark;
  if (!MatchKeyword(part, "#off")) return -1;
  return part - text;
}

// One frame pass in which every body runs, each followed by its
// switch-off part, in file order.
void RunEveryPart(ErrorReport& report, Situation situation) {
  DeskFrame();
  for (int n = 0; n < CheatCount(); ++n) {
    const UserCheat& cheat = UserCheatTable.cheats[n];
    ErrorReport::BeginRun();
    if (!RunScript(CheatText + cheat.bodyStart, cheat.bodyStart)) report.Add(n, false, cheat.bodyStart, situation);
    const int64_t part = SwitchOffPart(CheatText, cheat);
    if (part < 0) continue;
    ErrorReport::BeginRun();
    if (!RunScript(CheatText + part, cheat.bodyStart)) {
      report.Add(n, true, static_cast<uint32_t>(SwitchOffPart(OriginalText().c_str(), cheat)), situation);
    }
  }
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
  RunEveryPart(report, kOnFoot);
  if (EnterVehicle()) {
    RunEveryPart(report, kInVehicle);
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
  return report.Empty() ? 0 : 1;
}

}  // namespace jxqcheat
