#include "desk.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "core/menu.h"
#include "module/worker_thread.h"
#include "game/game_refs.h"
#include "harness/harness.h"
#include "hostgame/game.h"
#include "script/user_cheats.h"

namespace jxqcheat {
namespace {

namespace fs = std::filesystem;

constexpr int kBootFrames = 1000;  // the game's loading screen, its threads, the player

struct Desk {
  std::string path;      // the cheat file on the computer
  std::string original;  // the cheat file as read
};
Desk desk;

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *text = bytes.str();
  return !in.bad();
}

// The cheat file onto the stick, under the default name: the plug-in cuts
// and lower-cases longer names.
bool PutCheatFile(const std::string& stick, std::string* error) {
  std::error_code ec;
  fs::create_directories(fs::path(stick) / "cheats" / "jxq", ec);
  std::ofstream out(fs::path(stick) / "cheats" / "jxq" / "cheats.txt", std::ios::binary);
  out << desk.original;
  if (ec || !out) {
    *error = "cannot write the cheat file onto the memory stick folder";
    return false;
  }
  return true;
}

}  // namespace

bool OpenDesk(const DeskPlan& plan, std::string* error) {
  desk.path = plan.cheatFile;
  if (!ReadFile(plan.cheatFile, &desk.original)) {
    *error = "cannot read " + plan.cheatFile;
    return false;
  }
  // The plug-in without its thread: the worker thread's start-up loads the
  // stick's first cheat file, which is the one put there, and the attach
  // is the thread's own step.
  if (!harness::Boot({.build = plan.build, .plugin = harness::PluginStart::Steps, .prepareStick = PutCheatFile},
                     error)) {
    return false;
  }
  if (!harness::RunUntilAttached(kBootFrames)) {
    *error = "the stand-in game did not come up";
    return false;
  }
  return true;
}

void CloseDesk() {
  FreeUserCheats();
  harness::Shutdown();
}

const std::string& OriginalText() { return desk.original; }

std::string CheatFileName() {
  const size_t slash = desk.path.find_last_of('/');
  return slash == std::string::npos ? desk.path : desk.path.substr(slash + 1);
}

void DeskFrame() {
  sim::RunFrames(1);
  if (ConsoleTrouble().empty()) BeginFramePass();
}

std::string ConsoleTrouble() {
  if (sim::Faulted()) return std::string("the console faulted: ") + sim::FaultReport();
  if (FindPlayerObject() == 0) return "the game lost its player object, and the plug-in waits for it for ever";
  return std::string();
}

bool EnterVehicle() {
  if (!hostgame::EnterNearestVehicle()) return false;
  DeskFrame();
  return GameRefs.PlayerCar != 0;
}

int CheatCount() { return UserCheatTable.count; }

std::string CheatName(int n) {
  std::string name;
  for (const char* p = CheatText + UserCheatTable.cheats[n].nameStart; *p && *p != '\r' && *p != '\n'; ++p) name += *p;
  return name;
}

std::string LoadMessage() { return MessageLine; }

}  // namespace jxqcheat
