// The find-a-value story on the desktop, through the programs as a player
// runs them: the console story takes its captures on the simulated console
// (jxqsim running the memory tools' own scenario), jxqcapture finds the
// money's address in those captures and appends the cheat maker's cheat to
// a cheat file, jxqcheat check accepts the file and jxqcheat run shows the
// cheat holding the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "capture_test_support.h"
#include "program_run.h"

namespace {

// Lines of the stand-in game's memory the cheat file reads back.
constexpr char kWatcher[] =
    "#cheat Money seen\r\n"
    "static money;\r\n"
    "money = getint(0x08BDE5F8);\r\n";

class FindMoneyStory : public testing::TestWithParam<int> {
 protected:
  std::string Build() const { return std::to_string(GetParam()); }
  jxqcapture_test::ScratchFolder folder;
};

TEST_P(FindMoneyStory, TheCapturesGiveTheMoneyAndTheCheatHoldsIt) {
  // The console story: three captures with the money at 1000, 1500 and 1750.
  const std::string stick = folder.File("stick");
  const std::string out = folder.File("out");
  std::filesystem::create_directories(stick);
  const ProgramRun story = Program(JXQSIM_PROGRAM, "run " + Quoted(JXQ_MONEY_SCENARIO) + " --build " + Build() +
                                                " --stick " + Quoted(stick) + " --out " + Quoted(out));
  ASSERT_EQ(story.exitCode, 0) << story.output;

  // The same search on the desktop gives the money's address alone.
  const ProgramRun search = Program(JXQCAPTURE_PROGRAM, "search " + Quoted(stick) + " --type int --build " + Build() +
                                                     " --test '2 != 1' --test '3 == 1750'");
  ASSERT_EQ(search.exitCode, 0) << search.output;
  EXPECT_EQ(search.output,
            "1 match\n"
            "address   capture1  capture2  capture3\n"
            "08BDE5F8      1000      1500      1750\n");

  // The cheat maker's cheat for it, appended behind a cheat of the user's.
  const std::string cheats = folder.File("cheats.txt");
  std::ofstream(cheats, std::ios::binary) << kWatcher;
  const ProgramRun cheat = Program(JXQCAPTURE_PROGRAM, "cheat 08BDE5F8 5000 --type int --append " + Quoted(cheats));
  ASSERT_EQ(cheat.exitCode, 0) << cheat.output;
  std::ifstream in(cheats, std::ios::binary);
  std::ostringstream file;
  file << in.rdbuf();
  EXPECT_EQ(file.str(), std::string(kWatcher) + "\r\n#cheat setint(0x08BDE5F8, 5000);\r\nsetint(0x08BDE5F8, 5000);\r\n");

  const ProgramRun check = Program(JXQCHEAT_PROGRAM, "check " + Quoted(cheats));
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("ok     setint(0x08BDE5F8, 5000);"), std::string::npos) << check.output;

  // Without the cheat the game keeps its own money; with it, every frame
  // the game runs leaves the value the cheat holds.
  const std::string run = "run " + Quoted(cheats) + " --build " + Build() + " --frames 60 --enable 'Money seen'";
  const ProgramRun before = Program(JXQCHEAT_PROGRAM, run + " --print money");
  EXPECT_EQ(before.output, "money = 1000\n");
  const ProgramRun held = Program(JXQCHEAT_PROGRAM, run + " --enable 'setint(0x08BDE5F8, 5000);' --print money");
  EXPECT_EQ(held.exitCode, 0) << held.output;
  EXPECT_EQ(held.output, "money = 5000\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, FindMoneyStory, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
