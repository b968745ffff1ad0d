/*
 * Writes a cheat text to the booted console's stick, loads it and runs the loaded cheats.
 */
#include "cheat_file_bench.h"

#include <filesystem>
#include <fstream>

#include "harness/harness.h"
#include "script/script_run.h"
#include "script/user_cheats.h"

CheatFileBench::CheatFileBench(const char* cheats) {
  harness::Boot({.plugin = harness::PluginStart::Globals});
  const std::filesystem::path stick = harness::Stick();
  std::filesystem::create_directories(stick / "cheats/jxq");
  // The temporary stream closes at the semicolon, before the load.
  std::ofstream(stick / "cheats/jxq/cheats.txt", std::ios::binary) << cheats;
  LoadUserCheats(true);
}

CheatFileBench::~CheatFileBench() {
  FreeUserCheats();
  harness::Shutdown();
}

bool RunEveryCheat() {
  bool ok = true;
  for (int n = 0; n < UserCheatTable.count; ++n) {
    uint32_t body = UserCheatTable.cheats[n].bodyStart;
    // &= does not short-circuit, so later cheats still run after a failure.
    ok &= RunScript(CheatText + body, body);
  }
  return ok;
}
