// Construction mode's releases on a stick that fills at every byte of their
// append, through jxqsim in both builds. The first release appends the
// "New Construction" header and the first line, later ones a line each; a
// release the stick cannot take whole leaves the file byte for byte as it
// was, says so, and keeps its line in memory, where the construction goes
// on placing it, so the next release that fits saves every line at once.
// The saved cheat then runs without an error after a fresh load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cut_sweep.h"

namespace {

namespace fs = std::filesystem;

const std::string kFile = "#cheat Frame counter\r\nstatic frames; // counts\r\nframes++;\r\n";
constexpr char kHeader[] = "\r\n#cheat New Construction\r\n";
constexpr char kNotSaved[] = "Could not save the cheat file";
// CIRCLE creates the object, CIRCLE releases it where it stands.
constexpr char kPlaceObject[] = "press CIRCLE\npress CIRCLE\n";

// Construction mode switched on from the tools page, the menu closed.
std::string ToConstruction() {
  std::string lines = "wait 200\n";
  for (int i = 0; i < 20; ++i) lines += "press DOWN\n";
  lines += "press CROSS\npress DOWN\nexpect screen 5 \"     OFF Construction Mode\"\npress CROSS\n";
  return lines + "hold L1+UP 1\nwait 1\n";
}

// Back on page 200 the File row loads the file again; the construction's
// row is the last, switched on.
constexpr char kReload[] = "hold L1+UP 1\nwait 1\npress CROSS\npress DOWN\npress CROSS\nexpect screen 5 \"     OFF Construction Mode\"\n"
                           "press UP\npress CROSS\npress DOWN\npress CROSS\n";

class ConstructionFullStick : public testing::TestWithParam<int> {
 protected:
  std::string Folder(const char* name) {
    const std::string folder = std::string(JXQ_TEST_OUTPUT_DIR) + "/" + name + std::to_string(GetParam());
    fs::remove_all(folder);
    fs::create_directories(folder + "/stick/cheats/jxq");
    std::ofstream(folder + "/stick/cheats/jxq/cheats.txt", std::ios::binary) << kFile;
    return folder;
  }
  static std::string FileText(const std::string& folder) {
    std::ifstream file(folder + "/stick/cheats/jxq/cheats.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_P(ConstructionFullStick, EveryCutOfTheFirstAndALaterReleaseLeavesTheFileAsItWas) {
  // The lines' lengths come from the same two releases with room to spare:
  // the simulator runs alike every time.
  const std::string probe = Folder("construction_probe");
  const SweepRun placed = RunScenarioText(JXQSIM_PROGRAM, ToConstruction() + kPlaceObject, probe, GetParam());
  ASSERT_EQ(placed.exitCode, 0) << placed.output;
  const std::string first = FileText(probe).substr(kFile.size());
  ASSERT_EQ(first.rfind(kHeader, 0), 0u) << first;
  const std::string later = "move(0.00,0.00,0.00);  object(0x1CA4,0,0,0);\r\n";  // the same target again

  const std::string folder = Folder("construction_full_stick");
  const int firstCuts = static_cast<int>(first.size());
  const int laterCuts = static_cast<int>(later.size());
  std::string text = ToConstruction() + CutSweepLines(firstCuts, kPlaceObject, kNotSaved) + kPlaceObject;
  text += CutSweepLines(laterCuts, kPlaceObject, kNotSaved) + kPlaceObject + kReload + "expect screen 7 \"      ON New Construction\"\nwait 2\n" +
          "expect screen 7 \"      ON New Construction\"\n";
  const SweepRun run = RunScenarioText(JXQSIM_PROGRAM, text, folder, GetParam());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.failed, 0) << run.output;
  EXPECT_EQ(run.unchanged, firstCuts + laterCuts);

  // Every object placed stands in the file once: the cut tries' lines were
  // saved by the release after them.
  std::string lines;
  for (int i = 0; i < firstCuts + laterCuts + 1; ++i) lines += later;
  EXPECT_EQ(FileText(folder), kFile + first + lines);
}

INSTANTIATE_TEST_SUITE_P(Builds, ConstructionFullStick, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
