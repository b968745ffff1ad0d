// The value-that-moves story on the desktop, through the programs as a
// player runs them: two boots of the game with different heap seeds, two
// captures in each (jxqsim running the memory tools), the mission timer
// found with search in each boot at an address of its own, pointers giving
// the path that holds in both, cheat --path --append writing the cheat,
// jxqcheat check accepting it, and a third boot with a new seed in which
// the cheat holds the timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "capture_test_support.h"
#include "program_run.h"

namespace {

// The nth line of a program's output, from 0.
std::string Line(const std::string& text, int n) {
  std::istringstream lines(text);
  std::string line;
  for (int i = 0; i <= n && std::getline(lines, line); ++i) {
  }
  return line;
}

class MovingValueStory : public testing::TestWithParam<int> {
 protected:
  std::string Build() const { return std::to_string(GetParam()); }
  // A boot with the seed on a stick of its own; the stick's folder.
  std::string RunBoot(int seed, const std::string& scenario) {
    const std::string stick = folder.File("stick" + std::to_string(seed));
    std::filesystem::create_directories(stick);
    const ProgramRun boot = Program(JXQSIM_PROGRAM, "run " + Quoted(scenario) + " --build " + Build() + " --seed " +
                                                        std::to_string(seed) + " --stick " + Quoted(stick));
    EXPECT_EQ(boot.exitCode, 0) << boot.output;
    return stick;
  }
  // The one address search finds for the timer's two values in a boot.
  std::string FindTimer(const std::string& stick) {
    const ProgramRun search = Program(JXQCAPTURE_PROGRAM, "search " + Quoted(stick) + " --type int --build " + Build() +
                                                              " --test '1 == 297' --test '2 == 294'");
    EXPECT_EQ(search.exitCode, 0) << search.output;
    EXPECT_EQ(Line(search.output, 0), "1 match") << search.output;
    return Line(search.output, 2).substr(0, 8);
  }
  jxqcapture_test::ScratchFolder folder;
};

TEST_P(MovingValueStory, TwoBootsGiveThePathAndItsCheatHoldsTheTimerInAThird) {
  const std::string first = RunBoot(11, JXQ_STORY_SCENARIOS "/two_captures.scn");
  const std::string second = RunBoot(12, JXQ_STORY_SCENARIOS "/two_captures.scn");
  const std::string firstTimer = FindTimer(first);
  const std::string secondTimer = FindTimer(second);
  ASSERT_EQ(firstTimer.size(), 8u);
  EXPECT_NE(firstTimer, secondTimer) << "the seeds put the mission in the same place";

  const ProgramRun pointers =
      Program(JXQCAPTURE_PROGRAM, "pointers --build " + Build() + " --at " + Quoted(first + "/capture2.bin") + " " +
                                      firstTimer + " --at " + Quoted(second + "/capture2.bin") + " " + secondTimer);
  ASSERT_EQ(pointers.exitCode, 0) << pointers.output;
  EXPECT_EQ(Line(pointers.output, 0), "1 path") << pointers.output;
  EXPECT_EQ(Line(pointers.output, 2), "08BC0108+18  " + firstTimer + "  " + secondTimer) << pointers.output;
  const std::string path = Line(pointers.output, 2).substr(0, Line(pointers.output, 2).find(' '));

  const std::string third = folder.File("stick13");
  std::filesystem::create_directories(third + "/cheats/jxq");
  const std::string cheats = third + "/cheats/jxq/cheats.txt";
  const ProgramRun cheat =
      Program(JXQCAPTURE_PROGRAM, "cheat --path " + path + " 600 --type int --append " + Quoted(cheats));
  ASSERT_EQ(cheat.exitCode, 0) << cheat.output;
  const ProgramRun check = Program(JXQCHEAT_PROGRAM, "check " + Quoted(cheats));
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("ok     setint([0x08BC0108]+0x18, 600);"), std::string::npos) << check.output;

  RunBoot(13, JXQ_STORY_SCENARIOS "/timer_held.scn");
}

INSTANTIATE_TEST_SUITE_P(Builds, MovingValueStory, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
