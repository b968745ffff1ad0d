// The stick jxqsim's window starts on: the example cheat file's cheats show
// on the User Cheats page, and each one switches on through the menu and
// runs without error, on foot and in a vehicle, then off again, in both
// builds of the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/module_loader.h"
#include "harness/harness.h"
#include "sample_names.h"
#include "sample_stick.h"
#include "scenario.h"
#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;

// The cheats' rows on the User Cheats page, under "Go to Cheat Maker" and the File row.
constexpr int kFirstCheatLine = 6;

std::string Presses(const char* button, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += std::string("press ") + button + "\n";
  return lines;
}

// DOWN past page 0 to the User Cheats page and up to its File row, from
// where DOWN steps through the cheats. Every cheat is switched on, row by
// row, and the page printed on foot and in a vehicle; then every cheat is
// switched off and the page printed again.
std::string SampleScenario(int cheats) {
  std::string text = "wait 120\n" + Presses("DOWN", 25) + Presses("UP", cheats) + "screen\n";
  std::string eachRow;
  for (int n = 0; n < cheats; ++n) eachRow += "press DOWN\npress CROSS\nwait 2\n";
  text += eachRow + Presses("UP", cheats) + "screen\ngame enter-vehicle\nwait 5\nscreen\n";
  return text + eachRow + Presses("UP", cheats) + "screen\n";
}

// The text of screen line `line` in each of the printed screens, without its colour.
std::vector<std::string> PrintedLines(const std::string& output, int line) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "screen %2d: ", line);
  std::vector<std::string> texts;
  std::istringstream in(output);
  for (std::string printed; std::getline(in, printed);) {
    if (printed.rfind(prefix, 0) != 0) continue;
    size_t text = printed.find("] ");
    texts.push_back(text == std::string::npos ? "" : printed.substr(text + 2));
  }
  return texts;
}

class TemporaryStick : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "jxq-sample-stick-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    stick = pattern;
  }
  void TearDown() override {
    harness::Shutdown();
    fs::remove_all(stick);
  }
  std::string stick;
};

class SampleStickTest : public TemporaryStick, public testing::WithParamInterface<int> {};

TEST_P(SampleStickTest, EachSampleCheatShowsAndRunsThroughTheMenu) {
  const std::vector<std::string> names = SampleCheatNames();
  ASSERT_FALSE(names.empty());
  ASSERT_LE(names.size(), 18u) << "the sample's cheats fit on the page";
  std::string error;
  ASSERT_TRUE(jxqsim::SeedSampleStick(stick, &error)) << error;
  jxqsim::Scenario scenario;
  ASSERT_TRUE(jxqsim::ParseScenario("sample.scn", SampleScenario(static_cast<int>(names.size())), &scenario, &error)) << error;
  ASSERT_TRUE(harness::Boot({.memoryStick = stick, .build = GetParam(), .plugin = harness::PluginStart::Stick}, &error))
      << error;
  char* printed = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&printed, &size);
  jxqsim::RunOutcome outcome = jxqsim::RunScenario(scenario, stick, out);
  std::fclose(out);
  std::string output(printed, size);
  std::free(printed);
  EXPECT_EQ(outcome, jxqsim::RunOutcome::Passed) << output;
  const char* states[] = {"     OFF ", "      ON ", "      ON ", "     OFF "};  // before, on foot, in a vehicle, after
  for (size_t n = 0; n < names.size(); ++n) {
    std::vector<std::string> texts = PrintedLines(output, kFirstCheatLine + static_cast<int>(n));
    ASSERT_EQ(texts.size(), 4u) << output;
    for (int at = 0; at < 4; ++at) EXPECT_EQ(texts[at], states[at] + names[n]) << "screen " << at;
  }
}

TEST_F(TemporaryStick, SeedingWritesTheDefaultCheatFileAndReplacesAnOldOne) {
  fs::create_directories(fs::path(stick) / "cheats" / "jxq");
  std::ofstream(fs::path(stick) / "cheats" / "jxq" / "cheats.txt") << "#cheat left from before, and longer than the sample ...\r\n"
                                                                   << std::string(2000, 'x');
  std::string error;
  ASSERT_TRUE(jxqsim::SeedSampleStick(stick, &error)) << error;
  std::ifstream in(fs::path(stick) / "cheats" / "jxq" / "cheats.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), jxqsim::kSampleCheats);
  fs::path file = fs::path(stick) / "not-a-folder";
  std::ofstream(file) << "a file where the stick should be";
  EXPECT_FALSE(jxqsim::SeedSampleStick(file.string(), &error));
  EXPECT_NE(error.find("cannot write the sample cheat file"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Builds, SampleStickTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
