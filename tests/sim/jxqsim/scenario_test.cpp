// The scenario language and the jxqsim program: commands are checked before
// anything runs, expectations and faults decide the outcome, runs repeat
// byte for byte, and the scenario files of scenarios/ run through the
// program and leave pictures that show the player and the car.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/module_loader.h"
#include "demo.h"
#include "game_fixture.h"
#include "harness/harness.h"
#include "png_picture.h"
#include "program_run.h"
#include "scenario.h"
#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;

// Reaches the scenario code in three ways: ParseScenario alone for lines that must be refused,
// RunText for scenarios run inside this process, and RunJxqsim for the built program with its
// arguments and exit code. RunText boots a console for each call and hands back the outcome with
// the printed text, which the tests search for fragments. It does not shut that console down, so a
// test can still read its memory afterwards; the fixture's TearDown does that and deletes the
// folder.
struct BadLine {
  const char* text;
  const char* says;
};

constexpr BadLine kBadLines[] = {
    {"wait", "usage: wait FRAMES"},
    {"wait -3", "usage: wait FRAMES"},
    {"hold UP", "usage: hold BUTTONS FRAMES"},
    {"hold UP+JUMP 3", "buttons such as"},
    {"press", "usage: press BUTTONS"},
    {"stick 128 256", "usage: stick X Y"},
    {"game dance", "unknown game event 'dance'"},
    {"game marker 1", "usage: game marker X Y"},
    {"game reset now", "takes no arguments"},
    {"snapshot ../outside.png", "a plain file name"},
    {"snapshot picture.bmp", "a plain file name"},
    {"peek24 0x08800000", "unknown command 'peek24'"},
    {"poke32 0x08800000", "usage: poke8"},
    {"poke16 0x08800000 1.5", "usage: poke8|poke16|poke32 ADDRESS INTEGER"},
    {"poke8 0x08800000 nan", "usage: poke8|poke16|poke32 ADDRESS INTEGER"},
    {"expect peek32 0x08800000 ~ 1", "OP one of"},
    {"expect screen 30 \"text\"", "LINE 0..29"},
    {"expect screen 3 text", "expect screen LINE [starts] \"TEXT\""},
    {"expect screen 3 begins \"text\"", "expect screen LINE [starts] \"TEXT\""},
    {"peek8 player*2", "usage: peek8"},
    {"frobnicate", "unknown command 'frobnicate'"},
    {"press \"CROSS\"", "quoted text only"},
    {"memstick room -1", "usage: memstick room BYTES|unlimited"},
    {"memstick room", "usage: memstick room BYTES|unlimited"},
    {"memstick write-protect yes", "memstick write-protect on|off"},
    {"remember file cheats.txt", "usage: remember file PATH, PATH an ms0:/ path"},
    {"expect file ms0:/cheats.txt same", "usage: expect file PATH unchanged"},
};

TEST(ScenarioParse, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
  for (const BadLine& bad : kBadLines) {
    jxqsim::Scenario scenario;
    std::string error;
    // The bad line is the third of four, after a full-line comment and a command with a trailing
    // one. The expected "s.scn:3: " therefore also proves that comment lines count in the
    // numbering.
    std::string text = "# a comment\nwait 1  # and another\n" + std::string(bad.text) + "\nwait 1\n";
    EXPECT_FALSE(jxqsim::ParseScenario("s.scn", text, &scenario, &error)) << bad.text;
    // rfind with position 0 can only match at the very start, so this is a "starts with" check.
    EXPECT_EQ(error.rfind("s.scn:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(bad.says), std::string::npos) << bad.text << " -> " << error;
  }
}

// Runs a scenario on a fresh console and keeps what it printed.
struct RunResult {
  jxqsim::RunOutcome outcome;
  std::string output;
};

// The folder is both the console's memory stick and the place where the scenario's pictures go. A
// text that does not parse or a console that does not boot comes back as Failed with the error in
// place of the output, so callers search both in the same way.
RunResult RunText(const std::string& text, int build, const std::string& folder, bool withPlugin = false) {
  jxqsim::Scenario scenario;
  std::string error;
  if (!jxqsim::ParseScenario("s.scn", text, &scenario, &error)) return {jxqsim::RunOutcome::Failed, error};
  harness::BootPlan plan;
  plan.memoryStick = folder;
  plan.build = build;
  // With the plug-in as jxqsim links it in for a stick without an installation.
  plan.plugin = withPlugin ? harness::PluginStart::Stick : harness::PluginStart::None;
  if (!harness::Boot(plan, &error)) return {jxqsim::RunOutcome::Failed, error};
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  jxqsim::RunOutcome outcome = jxqsim::RunScenario(scenario, folder, out);
  // The stream sets buffer and size for good only when it is flushed or closed, so it is closed
  // before the text is copied. The buffer then belongs to the caller and has to be freed.
  std::fclose(out);
  std::string printed(buffer, size);
  std::free(buffer);
  return {outcome, printed};
}

// The prints field is a fragment that must occur in the output, or in the error when the run could
// not start. It may span two lines, which also pins their order.
struct RunCase {
  const char* what;
  const char* text;
  jxqsim::RunOutcome outcome;
  const char* prints;
};

using jxqsim::RunOutcome;
const RunCase kRunCases[] = {
    {"an expectation that holds", "wait 100\nexpect peek8 @0x08BB3B40 == 10\n", RunOutcome::Passed, "ok line 2: peek8"},
    {"one that does not", "wait 100\nexpect peekfloat player+0x4E4 < 50\nwait 1\n", RunOutcome::ExpectationFailed,
     "FAILED line 2: peekfloat player+0x4E4 < 50, is 100"},
    {"a fault stops the run", "wait 100\npoke32 0x0A000000 1\nexpect peek8 @0x08BB3B40 == 10\n", RunOutcome::Faulted,
     "s.scn:2: the console faulted: fault:"},
    {"signed and unsigned literals", "wait 100\npoke16 @0x08989AE4 -1\nexpect peek16 @0x08989AE4 == -1\n"
     "expect peek16 @0x08989AE4 == 65535\nexpect peek16 @0x08989AE4 > 0\n", RunOutcome::Passed, "== 65535, is 65535"},
    {"no player yet", "wait 10\nexpect peek32 player == 0\n", RunOutcome::Failed, "no player object yet"},
    {"on foot there is no vehicle", "wait 100\npeek16 vehicle+0x58\n", RunOutcome::Failed, "not in a vehicle"},
    {"the game enters a vehicle", "wait 100\ngame enter-vehicle\nexpect peek16 vehicle+0x58 == 176\n",
     RunOutcome::Passed, "ok line 3"},
    {"nothing to leave", "wait 100\ngame leave-vehicle\n", RunOutcome::Failed, "cannot do leave-vehicle"},
    {"hold walks", "wait 100\nhold RIGHT 10\nexpect peekfloat player+0x30 > -806\n", RunOutcome::Passed, "ok line 3"},
    {"the stick walks", "wait 100\nstick 128 0\nwait 10\nexpect peekfloat player+0x34 > -1185\n", RunOutcome::Passed,
     "ok line 4"},
    {"the marker", "game marker 100.5 -20\nexpect peekfloat 0x09A63428 == 100.5\n", RunOutcome::Passed, "ok line 2"},
    {"a reset takes the player away", "wait 100\ngame reset\nwait 1\npeek32 player\n", RunOutcome::Failed,
     "no player object yet"},
    {"peek prints", "wait 100\npeek32 @0x08BB3B58\n", RunOutcome::Passed, "peek32 @0x08BB3B58 = 1065353216 (0x3F800000)"},
    {"pokefloat takes nan, inf and numbers beyond the float",
     "wait 100\npokefloat @0x08BB3B58 nan\nwait 3\npeekfloat @0x08BB3B58\npokefloat @0x08BB3B58 -inf\n"
     "expect peekfloat @0x08BB3B58 < -3e38\npokefloat @0x08BB3B58 1e300\nwait 3\nexpect peekfloat @0x08BB3B58 > 3e38\n",
     RunOutcome::Passed, "peekfloat @0x08BB3B58 = nan\nok line 6"},
    {"a file remembered missing stays missing",
     "memstick room 0\nremember file ms0:/cheats/jxq/none.txt\nexpect file ms0:/cheats/jxq/none.txt unchanged\n",
     RunOutcome::Passed, "remembered ms0:/cheats/jxq/none.txt (no file)\nok line 3: file ms0:/cheats/jxq/none.txt unchanged (no file)"},
    {"a file compared before it was remembered", "memstick write-protect on\nexpect file ms0:/a.txt unchanged\n",
     RunOutcome::Failed, "s.scn:2: expect file ms0:/a.txt unchanged needs a remember file ms0:/a.txt before it"},
    {"a huge time scale", "wait 100\npokefloat @0x08BB3B58 10000000000\nwait 3\nexpect peek8 @0x08BB3B41 < 60\n",
     RunOutcome::Passed, "ok line 4"},
};

class ScenarioRunTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and folder is set only once the directory exists.
    std::string pattern = (fs::temp_directory_path() / "jxq-scenario-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // The console has this folder as its memory stick, so it is shut down before the folder is
    // deleted.
    harness::Shutdown();
    fs::remove_all(folder);
  }
  std::string folder;
};

TEST_P(ScenarioRunTest, ExpectationsFaultsAndErrorsDecideTheOutcome) {
  for (const RunCase& c : kRunCases) {
    // The rows share one folder but each boots its own console. A file that one row leaves on the
    // stick is still there for the next, so a new row must not create the none.txt that another
    // expects to be missing.
    RunResult run = RunText(c.text, GetParam(), folder);
    EXPECT_EQ(run.outcome, c.outcome) << c.what << "\n" << run.output;
    EXPECT_NE(run.output.find(c.prints), std::string::npos) << c.what << "\n" << run.output;
  }
}

TEST_P(ScenarioRunTest, AScreenLineIsComparedWholeOrByItsStart) {
  RunResult run = RunText("wait 200\nexpect screen 0 starts \"Frobnicator v\"\nexpect screen 0 \"Frobnicator v\"\n"
                          "expect screen 0 starts \"Frobnicator v2.3 and more\"\n",
                          GetParam(), folder, true);
  EXPECT_EQ(run.outcome, RunOutcome::ExpectationFailed) << run.output;
  EXPECT_NE(run.output.find("ok line 2: screen 0 starts \"Frobnicator v\"\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("FAILED line 3: screen 0 == \"Frobnicator v\", is \"Frobnicator v2.3\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("FAILED line 4: screen 0 starts"), std::string::npos) << run.output;
}

std::vector<char> FileBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty vector, so a picture that only one run wrote shows
  // up as a difference.
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_P(ScenarioRunTest, TwoRunsOfTheDemoWithThePluginLeaveTheSameMemoryAndPictures) {
  uint64_t fingerprint[2];
  for (int i = 0; i < 2; ++i) {
    // Each run gets its own folder, so the second neither finds files left by the first nor
    // overwrites its pictures.
    fs::create_directories(folder + "/run" + std::to_string(i));
    RunResult run = RunText(jxqsim::kDemoScenario, GetParam(), folder + "/run" + std::to_string(i), true);
    ASSERT_EQ(run.outcome, RunOutcome::Passed) << run.output;
    // Taken while this run's console is still up, since the next RunText boots another one.
    fingerprint[i] = MemoryFingerprint();
  }
  EXPECT_EQ(fingerprint[0], fingerprint[1]);
  int pictures = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder + "/run0")) {
    if (e.path().extension() != ".png") continue;
    ++pictures;
    EXPECT_TRUE(FileBytes(e.path()) == FileBytes(folder + "/run1/" + e.path().filename().string())) << e.path();
  }
  // Without this count, a demo that took no pictures would pass the loop above with nothing
  // compared.
  EXPECT_EQ(pictures, 4);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, ScenarioRunTest, testing::Values(1, 2), BuildName);

// ---- The scenario files, through the program ------------------------------

int RunJxqsim(const std::string& arguments, std::string* output) { return RunProgram(JXQSIM_PROGRAM, arguments, output); }

TEST_P(ScenarioRunTest, TheBuildsScenarioFileWalksDrivesAndShowsPlayerAndCar) {
  std::string file = std::string(JXQ_SCENARIO_FOLDER) + "/walk_and_drive_build" + std::to_string(GetParam()) + ".scn";
  // The same file runs twice into separate folders, so the pictures can be compared byte for byte
  // below.
  for (const char* run : {"a", "b"}) {
    std::string output;
    std::string out = folder + "/" + run;
    int code = RunJxqsim("run " + file + " --build " + std::to_string(GetParam()) + " --out " + out, &output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
  }
  constexpr png_byte kPlayer[3] = {0xFF, 0xFF, 0x00};  // the player's yellow
  constexpr png_byte kCar[3] = {0xF0, 0x80, 0x20};     // the parked car's orange
  for (const char* name : {"by-the-car.png", "driving.png"}) {
    Picture picture = ReadPng(folder + "/a/" + name);
    ASSERT_TRUE(picture.read) << name;
    EXPECT_EQ(picture.width, 480);
    EXPECT_EQ(picture.height, 272);
    // Pixels are matched by exact colour, so a change to the colours the game draws with has to be
    // made in the two constants above as well. The counts are lower bounds: at least 11 for the
    // player and 81 for the car.
    EXPECT_GT(picture.Count(kPlayer[0], kPlayer[1], kPlayer[2]), 10) << name << ": the player";
    EXPECT_GT(picture.Count(kCar[0], kCar[1], kCar[2]), 80) << name << ": the car";
    EXPECT_TRUE(FileBytes(folder + "/a/" + name) == FileBytes(folder + "/b/" + name)) << name << " differs between runs";
  }
}

// The exit code tells the two kinds of failure apart: 1 when the scenario ran and an expectation
// failed, 2 when the command line was refused. After the folder is made, only EXPECT checks
// follow, so a failing one still reaches the clean-up at the end.
TEST(JxqsimProgram, ExitsNonZeroOnAFailedExpectationAndOnABadCommandLine) {
  std::string output;
  std::string file = std::string(JXQ_SCENARIO_FOLDER) + "/walk_and_drive_build2.scn";
  std::string out = (fs::temp_directory_path() / "jxq-program-out-XXXXXX").string();
  ASSERT_NE(mkdtemp(out.data()), nullptr);
  EXPECT_EQ(RunJxqsim("run " + file + " --build 1 --out " + out, &output), 1) << "build 2's places in build 1";
  EXPECT_NE(output.find("FAILED line 5"), std::string::npos) << output;
  EXPECT_EQ(RunJxqsim("run " + file + " --build 3", &output), 2);
  // Emptied so that the search below cannot match text from an earlier run.
  output.clear();
  EXPECT_EQ(RunJxqsim("run " + file + " --firmware 999", &output), 2);
  EXPECT_NE(output.find("no firmware folder 999"), std::string::npos) << output;
  EXPECT_EQ(RunJxqsim("walk", &output), 2);
  fs::remove_all(out);
}

TEST(JxqsimProgram, WithoutArgumentsItRunsTheDemoAndSaysWhereThePicturesAre) {
  // The program started below inherits this environment. The variable stays unset for the rest of
  // this test process too.
  unsetenv("DISPLAY");  // on a display, jxqsim would open its window instead
  std::string output;
  ASSERT_EQ(RunJxqsim("", &output), 0) << output;
  size_t at = output.find("the demo's pictures are in ");
  ASSERT_NE(at, std::string::npos) << output;
  // 27 is the length of "the demo's pictures are in ", so the number has to change together with
  // that message. The next line cuts the path off at the end of its line.
  std::string folder = output.substr(at + 27);
  folder = folder.substr(0, folder.find('\n'));
  EXPECT_TRUE(ReadPng(folder + "/demo-3-driving.png").read) << folder;
}

}  // namespace
