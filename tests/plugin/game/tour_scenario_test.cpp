// The scenario file that walks a player through the built-in cheats, run
// through the jxqsim program as anyone trying the plug-in runs it, in both
// builds of the game: it must meet every expectation and leave its pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"

namespace {

class CheatsTour : public ::testing::TestWithParam<int> {};

TEST_P(CheatsTour, MeetsEveryExpectation) {
  const std::string out = std::string(JXQ_TEST_OUTPUT_DIR) + "/tour" + std::to_string(GetParam());
  std::filesystem::remove_all(out);
  std::string output;
  EXPECT_EQ(RunProgram(JXQSIM_PROGRAM,
                       std::string("run ") + JXQ_SCENARIO_FOLDER + "/cheats_tour.scn --build " + std::to_string(GetParam()) +
                           " --out " + out,
                       &output),
            0)
      << output;
  EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
  for (const char* picture : {"menu.png", "spawned.png", "at-the-marker.png", "burning.png"}) {
    EXPECT_TRUE(std::filesystem::exists(out + "/" + picture)) << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, CheatsTour, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
