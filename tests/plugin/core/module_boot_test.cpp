// The module as DevHook boots it: from the memory stick when the firmware's
// boot configuration lists it after the loader's own entry.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/module_loader.h"
#include "console/screen_text.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "fresh_console.h"
#include "harness/harness.h"
#include "hostgame/game.h"

namespace {

namespace fs = std::filesystem;

// The module file these tests boot: the host build's, or the one the suite's
// run against another module (the console module) names.
std::string ModuleFile() {
  const char* chosen = std::getenv("JXQ_MODULE_FILE");
  return chosen != nullptr && *chosen != 0 ? chosen : JXQ_MODULE_FILE;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class ModuleBoot : public FreshConsole {
 protected:
  void SetUp() override {
    FreshConsole::SetUp();
    fs::create_directories(stick + "/dh/kd");
    fs::copy_file(ModuleFile(), stick + "/dh/kd/jxqfrobnicator.prx");
  }

  void WriteConfiguration(const std::string& file, const std::string& text) {
    const fs::path path = stick + "/dh/" + file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
};

struct ConfigurationCase {
  const char* name;
  const char* firmware;  // null: the first configuration found
  const char* file;
  const char* text;
  int started;
};

void PrintTo(const ConfigurationCase& c, std::ostream* out) { *out << c.name; }

const ConfigurationCase kConfigurationCases[] = {
    {"ListedAfterLoaderEntry", nullptr, "150/flash0/kd/pspbtcnf_game.txt",
     "/kd/sysmem.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/loadcore.prx\r\n", 1},
    {"ListedAfterLoaderEntryOfFirmware3", "301", "301/f0/kd/pspbtcnf_game_dh.txt",
     "/kd/devhook.prx #DEVHOOK\nms0:/dh/kd/jxqfrobnicator.prx\n", 1},
    {"NamesMatchedWithoutCase", "271", "271/flash0/kd/pspbtcnf_game.txt",
     "ms0:/dh/kd/devhook.prx\r\nms0:/DH/KD/JXQFrobnicator.PRX\r\n", 1},
    {"NotListed", nullptr, "150/flash0/kd/pspbtcnf_game.txt", "/kd/sysmem.prx\r\nms0:/dh/kd/devhook.prx\r\n", 0},
    {"ListedBeforeLoaderEntry", nullptr, "150/flash0/kd/pspbtcnf_game.txt",
     "ms0:/dh/kd/jxqfrobnicator.prx\r\nms0:/dh/kd/devhook.prx\r\n", 0},
    {"LoaderEntryInOtherCase", nullptr, "150/flash0/kd/pspbtcnf_game.txt",
     "MS0:/DH/KD/DEVHOOK.PRX\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n", 0},
    {"OtherFirmwareChosen", "280", "150/flash0/kd/pspbtcnf_game.txt",
     "ms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n", 0},
    {"ListedModuleMissing", nullptr, "150/flash0/kd/pspbtcnf_game.txt",
     "ms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/other.prx\r\n", 0},
};

class BootConfiguration : public ModuleBoot, public ::testing::WithParamInterface<ConfigurationCase> {};

TEST_P(BootConfiguration, BootsListedModulesOnly) {
  const ConfigurationCase& c = GetParam();
  WriteConfiguration(c.file, c.text);
  EXPECT_EQ(sim::BootStickModules(c.firmware), c.started);
  EXPECT_EQ(sim::StartedModuleCount(), c.started);
  sim::RunFrames(2);
  EXPECT_EQ(sim::PluginThreadCount(), c.started);
  if (c.started == 1) {
    EXPECT_STREQ(sim::StartedModuleName(0), "JXQFrobnicator");
  }
}

INSTANTIATE_TEST_SUITE_P(ModuleBoot, BootConfiguration, ::testing::ValuesIn(kConfigurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleBoot, NoConfigurationBootsNothing) {
  EXPECT_EQ(sim::BootStickModules(nullptr), 0);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
}

// The loaded module keeps its globals to itself: it never binds to the copy
// of the plug-in linked into this program.
TEST_F(ModuleBoot, LoadedModuleKeepsItsOwnGlobals) {
  InitOverlay();
  Overlay.cursorX = 12345;
  WriteConfiguration("150/flash0/kd/pspbtcnf_game.txt", "ms0:/dh/kd/devhook.prx\nms0:/dh/kd/jxqfrobnicator.prx\n");
  ASSERT_EQ(sim::BootStickModules(nullptr), 1);
  sim::RunFrames(30);
  EXPECT_EQ(sim::PluginThreadCount(), 1);
  EXPECT_EQ(Overlay.cursorX, 12345);
}

std::string Line(int line) {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  return screen.lines[line].text;
}

// Boots the console again from the same stick, with the game and the
// stick's modules, and runs until the menu shows.
bool BootWithGame(const std::string& stick) {
  if (!harness::Boot({.memoryStick = stick, .build = 1}) || sim::BootStickModules(nullptr) != 1) return false;
  for (int frame = 0; frame < 400; frame++) {
    sim::RunFrames(1);
    if (Line(0) == "Frobnicator v2.3") return true;
  }
  return false;
}

// Settings are never saved: a row switched off is on again after the next
// boot, because every boot loads the module afresh.
TEST_F(ModuleBoot, EveryBootStartsTheModuleFromItsLoadTimeState) {
  WriteConfiguration("150/flash0/kd/pspbtcnf_game.txt", "ms0:/dh/kd/devhook.prx\nms0:/dh/kd/jxqfrobnicator.prx\n");
  ASSERT_TRUE(BootWithGame(stick));
  EXPECT_NE(Line(4).find("ON Infinite Health"), std::string::npos) << Line(4);
  sim::SetPad(PSP_CTRL_CROSS);
  sim::RunFrames(1);
  sim::SetPad(0);
  sim::RunFrames(2);
  ASSERT_NE(Line(4).find("OFF Infinite Health"), std::string::npos) << Line(4);
  ASSERT_TRUE(BootWithGame(stick));
  EXPECT_NE(Line(4).find("ON Infinite Health"), std::string::npos) << Line(4);
  EXPECT_EQ(Line(4).find("OFF"), std::string::npos) << Line(4);
}

}  // namespace

namespace {

// A boot given a module file installs it as the installer would and has the
// firmware loader start that file, not the plug-in linked into the program.
TEST(ModuleFileBoot, IsInstalledListedOnceAndStartedFromTheStick) {
  const std::string stick = harness::MakeTemporaryStick();
  ASSERT_FALSE(stick.empty());
  const fs::path configuration = fs::path(stick) / "dh/150/flash0/kd/pspbtcnf_game.txt";
  fs::create_directories(configuration.parent_path());
  std::ofstream(configuration, std::ios::binary) << "/kd/sysmem.prx\r\nms0:/dh/kd/devhook.prx\r\n/kd/loadcore.prx\r\n";
  harness::BootPlan plan{.memoryStick = stick, .build = 1, .plugin = harness::PluginStart::Stick};
  plan.moduleFile = ModuleFile();
  std::string error;
  ASSERT_TRUE(harness::Boot(plan, &error)) << error;
  ASSERT_EQ(sim::StartedModuleCount(), 1);
  EXPECT_TRUE(sim::StartedModuleLoaded(0));
  EXPECT_STREQ(sim::StartedModulePath(0), "ms0:/dh/kd/jxqfrobnicator.prx");
  const std::string listed =
      "/kd/sysmem.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/loadcore.prx\r\n";
  EXPECT_EQ(ReadText(configuration), listed);
  EXPECT_EQ(ReadText(fs::path(stick) / "dh/kd/jxqfrobnicator.prx"), ReadText(ModuleFile()));
  // Booting the same stick again lists it no second time.
  ASSERT_TRUE(harness::Boot(plan, &error)) << error;
  EXPECT_EQ(ReadText(configuration), listed);
  harness::Shutdown();
  fs::remove_all(stick);
}

TEST(ModuleFileBoot, AModuleTheLoaderCannotStartFailsTheBoot) {
  const std::string stick = harness::MakeTemporaryStick();
  ASSERT_FALSE(stick.empty());
  const fs::path notAModule = fs::path(stick) / "not-a-module.prx";
  std::ofstream(notAModule, std::ios::binary) << "text, not a module";
  harness::BootPlan plan{.build = 1, .plugin = harness::PluginStart::Stick};
  std::string error;
  for (const std::string& file : {notAModule.string(), (fs::path(stick) / "missing.prx").string()}) {
    plan.moduleFile = file;
    EXPECT_FALSE(harness::Boot(plan, &error)) << file;
    EXPECT_NE(error.find(file), std::string::npos) << error;
  }
  fs::remove_all(stick);
}

}  // namespace
