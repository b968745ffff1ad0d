// One input is one cheat file. It is loaded from the simulated stick, every
// cheat body runs twice (the second run after comment removal) and its
// switch-off part once; a run rewrites only its own part, so every header
// and "#off" must still stand as loaded. Then a cheat is appended: the file
// must be the input with the new cheat behind it, byte for byte, whatever
// the runs did in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/console.h"
#include "harness/harness.h"
#include "script/script_run.h"
#include "script/user_cheat_parts.h"
#include "script/user_cheats.h"

namespace {

constexpr char kAppendedName[] = "fuzz";
constexpr char kAppendedBody[] = "x = 1;\r\n";

// One console for the whole run, booted on first use with the plug-in's
// globals at their start values, on a temporary stick (in $TMPDIR) that
// goes away when the run ends.
std::filesystem::path Stick() { return harness::Stick(); }

void Boot() {
  static bool booted = false;
  if (booted) return;
  if (!harness::Boot({.plugin = harness::PluginStart::Globals})) std::abort();
  std::filesystem::create_directories(Stick() / "cheats/jxq");
  std::atexit(harness::Shutdown);
  booted = true;
}

std::string FileText() {
  std::ifstream in(Stick() / "cheats/jxq/cheats.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RunCheat(int n) {
  const UserCheat& cheat = UserCheatTable.cheats[n];
  RunCheatBody(cheat);
  RunCheatBody(cheat);
  RunCheatSwitchOffPart(cheat);
}

// The cheat's header line and its "#off" are still the input's bytes.
bool HeadersStand(const std::string& input, int n) {
  const UserCheat& cheat = UserCheatTable.cheats[n];
  const uint32_t header = cheat.nameStart;
  if (input.compare(header, cheat.bodyStart - header, CheatText + header, cheat.bodyStart - header) != 0) return false;
  return !HasSwitchOffPart(cheat) || input.compare(cheat.offMark, 4, CheatText + cheat.offMark, 4) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Boot();
  InitScriptGlobals();  // a fresh variable table for every input
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::ofstream(Stick() / "cheats/jxq/cheats.txt", std::ios::binary) << input;
  if (!LoadUserCheats(true)) std::abort();  // the file is there, and the block must be obtainable
  for (int n = 0; n < UserCheatTable.count; ++n) RunCheat(n);
  for (int n = 0; n < UserCheatTable.count; ++n) {
    if (!HeadersStand(input, n)) {
      std::fprintf(stderr, "a run rewrote the header or the #off of cheat %d\n", n);
      std::abort();
    }
  }
  if (AppendUserCheat(kAppendedName, kAppendedBody)) {
    const std::string expected = input + "\r\n#cheat " + kAppendedName + "\r\n" + kAppendedBody;
    if (FileText() != expected) {
      std::fprintf(stderr, "the cheat file was changed by more than the appended cheat\n");
      std::abort();
    }
  }
  if (sim::Faulted()) {
    std::fprintf(stderr, "%s\n", sim::FaultReport());
    std::abort();
  }
  FreeUserCheats();
  return 0;
}
