// The build-and-rebuild story through the jxqsim program, in both builds of
// the game: construction_build.scn places three objects with construction
// mode and reloads the cheat file; construction_rebuild.scn boots afresh on
// the same memory stick and switches the "New Construction" cheat on. The
// file holds the header and one line per object, and the second run's
// placed objects, placed by that cheat alone, are the first run's, word for
// word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

class ConstructionStory : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    out = std::string(JXQ_TEST_OUTPUT_DIR) + "/story" + std::to_string(GetParam());
    fs::remove_all(out);
    fs::create_directories(out + "/stick");
  }
  // Runs a scenario on the story's stick; its printed lines.
  std::string Run(const std::string& scenario, int* exitCode) {
    std::string output;
    *exitCode = RunProgram(JXQSIM_PROGRAM,
                           std::string("run ") + JXQ_SCENARIO_FOLDER + "/" + scenario + " --build " +
                               std::to_string(GetParam()) + " --stick " + out + "/stick --out " + out,
                           &output);
    return output;
  }
  std::string PeekLines(const std::string& output) {
    std::istringstream lines(output);
    std::string line, peeks;
    while (std::getline(lines, line)) {
      if (line.rfind("peek", 0) == 0) peeks += line + "\n";
    }
    return peeks;
  }
  std::string out;
};

TEST_P(ConstructionStory, TheCheatAlonePlacesTheSameObjectsAgain) {
  int built = -1, rebuilt = -1;
  const std::string first = Run("construction_build.scn", &built);
  ASSERT_EQ(built, 0) << first;

  std::ifstream file(out + "/stick/cheats/jxq/cheats.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string number = R"(-?\d+\.\d\d)";
  const std::string object = R"(;  object\(0x[0-9A-F]{4},\d+,\d+,\d+\);\r\n)";
  const std::regex cheat("\r\n#cheat New Construction\r\n" "moveto\\(" + number + "," + number + "," + number + "\\)" +
                         object + "(move\\(" + number + "," + number + "," + number + "\\)" + object + "){2}");
  EXPECT_TRUE(std::regex_match(text, cheat)) << text;
  EXPECT_NE(text.find("object(0x1CAA,0,0,30);"), std::string::npos) << text;

  const std::string second = Run("construction_rebuild.scn", &rebuilt);
  ASSERT_EQ(rebuilt, 0) << second;
  const std::string placed = PeekLines(first);
  EXPECT_EQ(std::count(placed.begin(), placed.end(), '\n'), 30);
  EXPECT_EQ(PeekLines(second), placed);
  for (const char* picture : {"id-screen.png", "ramp-positioned.png", "built.png", "reloaded.png", "rebuilt.png"}) {
    EXPECT_TRUE(fs::exists(out + "/" + picture)) << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, ConstructionStory, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
