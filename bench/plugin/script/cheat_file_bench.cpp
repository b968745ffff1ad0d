#include "cheat_file_bench.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "console/console.h"
#include "core/root/module_entry.h"
#include "script/script_run.h"
#include "script/user_cheats.h"

CheatFileBench::CheatFileBench(const char* cheats) {
  char folder[] = "/tmp/jxq-script-bench-XXXXXX";
  stick_ = mkdtemp(folder);
  std::filesystem::create_directories(stick_ / "cheats/jxq");
  std::ofstream(stick_ / "cheats/jxq/cheats.txt", std::ios::binary) << cheats;
  sim::BootOptions options;
  std::string path = stick_.string();
  options.memoryStick = path.c_str();
  sim::Boot(options);
  InitGlobals();
  LoadUserCheats(true);
}

CheatFileBench::~CheatFileBench() {
  FreeUserCheats();
  sim::Shutdown();
  std::filesystem::remove_all(stick_);
}

bool RunEveryCheat() {
  bool ok = true;
  for (int n = 0; n < UserCheatTable.count; ++n) {
    uint32_t body = UserCheatTable.cheats[n].bodyStart;
    ok &= RunScript(CheatText + body, body);
  }
  return ok;
}
