// The cheat maker on a stick that fills at every byte of its append, and on
// a write-protected stick, through jxqsim in both builds: every try leaves
// the cheat file byte for byte as it was and says that the cheat could not
// be saved, the second try and every later one too; with room for the whole
// cheat it lands once, whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cut_sweep.h"

namespace {

namespace fs = std::filesystem;

const std::string kFile = "#cheat Frame counter\r\nstatic frames; // counts\r\nframes++;\r\n";
const std::string kStatement = "setchar(0x09000000, 1);\r\n";
const std::string kAppended = "\r\n#cheat setchar(0x09000000, 1);\r\n" + kStatement;
constexpr char kNotSaved[] = "Cheat maker: the cheat could not be saved";
// CROSS on "Enter Cheat", the address as it stands, the value 1.
constexpr char kEnterCheat[] = "press CROSS\npress CROSS\npress UP\npress CROSS\n";

std::string ToEnterCheat() {
  std::string lines = "wait 200\n";
  for (int i = 0; i < 20; ++i) lines += "press DOWN\n";  // page 0's last row leads to page 200
  lines += "press CROSS\n";                              // its first row to the tools page
  for (int i = 0; i < 6; ++i) lines += "press DOWN\n";
  return lines + "expect screen 10 \"         Enter Cheat\"\n";
}

class CheatMakerFullStick : public testing::TestWithParam<int> {};

TEST_P(CheatMakerFullStick, EveryCutLeavesTheFileAsItWas) {
  const std::string folder = std::string(JXQ_TEST_OUTPUT_DIR) + "/maker_full_stick" + std::to_string(GetParam());
  fs::remove_all(folder);
  fs::create_directories(folder + "/stick/cheats/jxq");
  std::ofstream(folder + "/stick/cheats/jxq/cheats.txt", std::ios::binary) << kFile;

  const int cuts = static_cast<int>(kAppended.size());
  std::string text = ToEnterCheat() + CutSweepLines(cuts, kEnterCheat, kNotSaved);
  text += "memstick write-protect on\n";
  for (int i = 0; i < 2; ++i) {
    text += std::string("remember file ") + kCheatFilePath + "\n" + kEnterCheat + "expect screen 1 \"" + kNotSaved +
            "\"\nexpect file " + kCheatFilePath + " unchanged\n";
  }
  text += std::string("memstick write-protect off\n") + kEnterCheat + "expect screen 1 \"\"\n";

  const SweepRun run = RunScenarioText(JXQSIM_PROGRAM, text, folder, GetParam());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.failed, 0) << run.output;
  EXPECT_EQ(run.unchanged, cuts + 2);
  std::ifstream file(folder + "/stick/cheats/jxq/cheats.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kFile + kAppended);
}

INSTANTIATE_TEST_SUITE_P(Builds, CheatMakerFullStick, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
