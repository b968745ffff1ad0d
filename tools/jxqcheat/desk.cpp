#include "desk.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "core/menu.h"
#include "core/root/module_entry.h"
#include "core/root/worker_thread.h"
#include "game/game_refs.h"
#include "hostgame/game.h"
#include "script/user_cheats.h"

namespace jxqcheat {
namespace {

namespace fs = std::filesystem;

constexpr int kBootFrames = 1000;  // the game's loading screen, its threads, the player

struct Desk {
  fs::path stick;        // the temporary memory stick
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

bool MakeStick(std::string* error) {
  std::string pattern = (fs::temp_directory_path() / "jxqcheat-stick-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    *error = "cannot make a memory stick folder";
    return false;
  }
  desk.stick = pattern;
  std::error_code ec;
  fs::create_directories(desk.stick / "cheats" / "jxq", ec);
  // Under the default name: the plug-in cuts and lower-cases longer names.
  std::ofstream out(desk.stick / "cheats" / "jxq" / "cheats.txt", std::ios::binary);
  out << desk.original;
  if (ec || !out) {
    *error = "cannot write the cheat file onto the memory stick folder";
    return false;
  }
  return true;
}

// Runs game frames until the plug-in attaches: the game's threads are
// listed and its player object exists.
bool WaitForGame() {
  for (int frame = 0; frame < kBootFrames; ++frame) {
    sim::RunFrames(1);
    if (AttachToGame()) return true;
  }
  return false;
}

}  // namespace

bool OpenDesk(const DeskPlan& plan, std::string* error) {
  desk.path = plan.cheatFile;
  if (!ReadFile(plan.cheatFile, &desk.original)) {
    *error = "cannot read " + plan.cheatFile;
    return false;
  }
  if (!MakeStick(error)) return false;
  sim::BootOptions options;
  const std::string stick = desk.stick.string();
  options.memoryStick = stick.c_str();
  if (!sim::Boot(options) || !hostgame::StartGame(plan.build)) {
    *error = "the simulated console with the stand-in game did not start";
    return false;
  }
  // The worker thread's start-up loads the stick's first cheat file, which
  // is the one the desk put there.
  InitGlobals();
  StartUp();
  if (!WaitForGame()) {
    *error = "the stand-in game did not come up";
    return false;
  }
  return true;
}

void CloseDesk() {
  FreeUserCheats();
  sim::Shutdown();
  std::error_code ec;
  fs::remove_all(desk.stick, ec);
}

const std::string& OriginalText() { return desk.original; }

std::string CheatFileName() {
  const size_t slash = desk.path.find_last_of('/');
  return slash == std::string::npos ? desk.path : desk.path.substr(slash + 1);
}

void DeskFrame() {
  sim::RunFrames(1);
  BeginFramePass();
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
