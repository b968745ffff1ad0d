/*
 * Runs cheat files through jxqcheat's check and run commands and compares the exit code and the
 * printed text with what a cheat writer should see. Most tests call the command functions inside
 * the test process, with a temporary stream collecting their output; the last few start the
 * program itself, so that its argument handling takes part too. Cheat texts come from the examples
 * folder or are written to a temporary file that the fixture removes after the test. Across the
 * tests, exit code 0 means no cheat failed, 1 that a cheat failed and 2 that the request itself
 * was refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "program_run.h"

namespace {

const std::string kExamples = JXQ_EXAMPLES_DIR;

// A command's output and exit code.
struct Outcome {
  int exitCode;
  std::string output;
};

// The commands write to a FILE, so a temporary one stands between them and the string. A plain
// function pointer is enough because the callers' lambdas capture nothing; their one argument
// travels as const void* and must be cast back to exactly the type whose address was passed.
Outcome Capture(int (*command)(std::FILE*, const void*), const void* argument) {
  std::FILE* out = std::tmpfile();
  const int code = command(out, argument);
  // Writing leaves the position at the end, and C requires a repositioning call before a stream
  // that was written is read.
  std::rewind(out);
  std::string text;
  // c is an int so that a byte of 0xFF stays distinct from EOF.
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return {code, text};
}

Outcome Check(const std::string& file) {
  return Capture([](std::FILE* out, const void* path) {
    return jxqcheat::CheckCommand(*static_cast<const std::string*>(path), out);
  }, &file);
}

Outcome RunCheats(const jxqcheat::RunOptions& options) {
  return Capture([](std::FILE* out, const void* o) {
    return jxqcheat::RunCommand(*static_cast<const jxqcheat::RunOptions*>(o), out);
  }, &options);
}

// A cheat file of its own for each test.
class CheatFile : public testing::Test {
 protected:
  void TearDown() override {
    if (!path.empty()) std::filesystem::remove(path);
  }
  // mkstemp replaces the six X's in place, which is why it gets the string's own buffer, and
  // creates the file, so tests running side by side get different names. Binary mode keeps "\r\n"
  // and "\n" exactly as the test wrote them. Call it once in a test: path remembers a single file
  // for TearDown to remove. The returned reference is to that member and lasts as long as the
  // fixture.
  const std::string& Write(const std::string& content) {
    std::string pattern = (std::filesystem::temp_directory_path() / "jxqcheat-test-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    close(fd);
    path = pattern;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string path;
};

// The caret belongs under the "s" of speeed in the printed line: "undeclared identifier: " takes
// 23 characters and " speed = " another 9, which gives the 32 spaces. Column 29 is the place of
// the same word in the file.
TEST(CheckCommand, ReportsTheBrokenCheatAtItsLineAndColumnAndFails) {
  const Outcome outcome = Check(kExamples + "/broken.txt");
  EXPECT_EQ(outcome.exitCode, 1);
  // The comment before the error is gone from the text the console shows,
  // but the column counts it as it stands in the file.
  EXPECT_NE(outcome.output.find("broken.txt:6:29: error in \"Double speed\", on foot and in a vehicle\n"
                                "undeclared identifier:  speed = speeed * 2;\n" +
                                std::string(32, ' ') + "^\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("  ok     Full health\n"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("  ERROR  Double speed\n"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("1 of 2 cheats failed\n"), std::string::npos) << outcome.output;
}

TEST(CheckCommand, PassesTheExampleFile) {
  const Outcome outcome = Check(kExamples + "/cheats.txt");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("cheats.txt: 4 cheats\n"), std::string::npos) << outcome.output;
}

struct PositionCase {
  const char* content;
  // Starts at the colon because the file's name is random.
  const char* where;  // "line:column: error in ..."
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.where; }

class ErrorPositionTest : public CheatFile, public testing::WithParamInterface<PositionCase> {};

TEST_P(ErrorPositionTest, PointsAtTheErrorInTheFile) {
  const Outcome outcome = Check(Write(GetParam().content));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find(GetParam().where), std::string::npos) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ErrorPositionTest,
    testing::Values(
        PositionCase{"#cheat A\r\nx = 1; y = z;\r\n", ":2:12: error in \"A\", on foot and in a vehicle"},
        PositionCase{"\n#cheat A\nx = 1;\n  // a comment\n y = z;\n", ":5:6: error in \"A\""},
        PositionCase{"#cheat A\r\n/* two\r\nlines */ x = 1; y = z;\r\n", ":3:21: error in \"A\""},
        // The switch-off part, on its second run too (its comment is gone by then).
        PositionCase{"#cheat A\r\nx = 1;\r\n#off\r\n// reset\r\nx = y;\r\n",
                     ":5:5: error in \"A\" (its #off part), on foot and in a vehicle"},
        // Only the vehicle's run fails.
        PositionCase{"#cheat A\r\nif (pcar) y = z;\r\n", ":2:15: error in \"A\", in a vehicle"},
        PositionCase{"#cheat B\r\nx = getint();\r\n", ":1:8: error in \"B\", on foot and in a vehicle\n"
                                                    "the run failed without a message of its own"}));

// The console's switch-off rule: a '#' in a comment before "#off" hides the
// part, so a broken part behind one is never run, by the console or here.
TEST_F(CheatFile, CheckRunsOnlyTheSwitchOffPartsTheConsoleRuns) {
  const Outcome outcome = Check(Write(
      "#cheat Comment hash\r\n/*#*/setint(0x09F0001C, getint(0x09F0001C) + 1);\r\n#off\r\nx = missing;\r\n"
      "#cheat Line comment hash\r\ny = 1; // #\r\n#off\r\nx = missing;\r\n"
      "#cheat Plain\r\ny = 1;\r\n#off\r\nx = missing;\r\n"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find(":12:5: error in \"Plain\" (its #off part), on foot and in a vehicle\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("  ok     Comment hash\n  ok     Line comment hash\n  ERROR  Plain\n"
                                "1 of 3 cheats failed\n"),
            std::string::npos)
      << outcome.output;
}

TEST_F(CheatFile, RunPrintsVariablesOfTheEnabledCheatsAfterTheFrames) {
  jxqcheat::RunOptions options;
  options.file = Write(
      "#cheat Count\r\nstatic n; n++; half = n / 2.0;\r\n"
      "#cheat Other\r\nn = 100; only = 1;\r\n");
  options.frames = 3;
  options.enable = {"Count"};
  options.print = {"n", "half", "only"};
  const Outcome outcome = RunCheats(options);
  EXPECT_EQ(outcome.exitCode, 0);
  // The static n survives from frame to frame and reaches 3, and 3 / 2.0 prints as 1.5f. "Other"
  // is not enabled, so its n = 100 has no effect and its variable counts as undeclared, which is
  // no failure.
  EXPECT_EQ(outcome.output, "n = 3\nhalf = 1.5f\nonly = undeclared\n");
}

TEST_F(CheatFile, RunTakesTheFirstEnabledCheatThatHasTheVariable) {
  jxqcheat::RunOptions options;
  options.file = Write("#cheat A\r\nother = 1;\r\n#cheat B\r\nx = 0.1;\r\n#cheat C\r\nx = 7;\r\n");
  options.print = {"x"};
  // With enable left empty the cheats of the file take part, and B comes before C, so its x is
  // printed and not 7. Nine significant digits are enough to tell one float from another, hence
  // 0.100000001f for 0.1.
  EXPECT_EQ(RunCheats(options).output, "x = 0.100000001f\n");
}

TEST_F(CheatFile, RunInAVehicleOnTheSecondBuild) {
  jxqcheat::RunOptions options;
  options.file = Write("#cheat Car\r\nhealth = getfloat(pcar + 0x27C); onFoot = pcar == 0;\r\n");
  options.build = 2;
  options.inVehicle = true;
  options.print = {"health", "onFoot"};
  // The f suffix marks a float even when the value is whole, while the comparison gives a plain 0.
  EXPECT_EQ(RunCheats(options).output, "health = 1000f\nonFoot = 0\n");
}

TEST_F(CheatFile, RunReportsScriptErrorsAndFails) {
  jxqcheat::RunOptions options;
  options.file = Write("#cheat A\r\nx = 1;\r\n#cheat B\r\ny = nothing;\r\n");
  options.frames = 5;
  options.print = {"x"};
  const Outcome outcome = RunCheats(options);
  EXPECT_EQ(outcome.exitCode, 1);
  // The exact comparison also shows that an error is reported once, not once for each of the five
  // frames, and that A's variable is still printed. The file's random name goes in front of the
  // position, and the caret stands after 23 characters of message and 4 of "y = ".
  EXPECT_EQ(outcome.output, "x = 1\n" +
                                std::string(":4:5: error in \"B\", on foot\nundeclared identifier: y = nothing;\n")
                                    .insert(0, std::filesystem::path(options.file).filename().string()) +
                                std::string(27, ' ') + "^\n");
}

// Cheats that make the console fault: the game's vehicle pointer set to
// unmapped memory (the game then reads through it), directly or only in a
// vehicle, and one that takes the game's player pointer away, among cheats
// that are fine.
constexpr char kFaultingCheats[] =
    "#cheat Fine\r\nx = 1;\r\n"
    "#cheat Break the car\r\nsetint(0x08BC0104, 0x0B000000);\r\n"
    "#cheat Break it while driving\r\nif (pcar) setint(0x08BC0104, 0x0B000000);\r\n"
    "#cheat Also fine\r\ny = 2;\r\n"
    "#cheat Lose the player\r\nsetint(0x08BC0100, 0);\r\n";
constexpr char kPlayerLost[] = "the game lost its player object, and the plug-in waits for it for ever";
// The cheats set the pointer to 0x0B000000, and the game reads 0x30 bytes beyond it.
constexpr char kUnmappedRead[] = "fault: read of 4 bytes at 0x0B000030 (unmapped)";

TEST_F(CheatFile, CheckReportsEachCheatThatMakesTheConsoleFaultAndFails) {
  const Outcome outcome = Check(Write(kFaultingCheats));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find(":3:8: error in \"Break the car\", on foot and in a vehicle\n"
                                "the console faulted: " + std::string(kUnmappedRead) + "\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find(":5:8: error in \"Break it while driving\", in a vehicle\n"
                                "the console faulted: " + std::string(kUnmappedRead) + "\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find(":9:8: error in \"Lose the player\", on foot and in a vehicle\n" + std::string(kPlayerLost) +
                                "\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("  ok     Fine\n  ERROR  Break the car\n  ERROR  Break it while driving\n"
                                "  ok     Also fine\n  ERROR  Lose the player\n3 of 5 cheats failed\n"),
            std::string::npos)
      << outcome.output;
}

// A cheat that makes the console fault by itself is blamed even when a later
// cheat of the file sets the pointer it broke back, so that the cheats
// together run without trouble.
TEST_F(CheatFile, CheckBlamesACheatWhoseFaultALaterCheatHides) {
  // The second cheat restores the pointer, so a verdict taken from running both together would
  // miss the first. The game reads 0x140 bytes beyond the broken pointer.
  const Outcome outcome = Check(Write("#cheat Break the player\r\nsetint(0x08BC0100, 0x0B000000);\r\n"
                                      "#cheat Put the player back\r\nsetint(0x08BC0100, 0x09AB2C40);\r\n"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find(":1:8: error in \"Break the player\", on foot and in a vehicle\n"
                                "the console faulted: fault: read of 4 bytes at 0x0B000140 (unmapped)\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("  ERROR  Break the player\n  ok     Put the player back\n1 of 2 cheats failed\n"),
            std::string::npos)
      << outcome.output;
}

struct FaultRunCase {
  const char* name;
  bool inVehicle;
  std::vector<std::string> enable;
  const char* reports;  // empty: the run goes without a fault
};

void PrintTo(const FaultRunCase& c, std::ostream* out) { *out << c.name; }

class FaultRunTest : public CheatFile, public testing::WithParamInterface<FaultRunCase> {};

TEST_P(FaultRunTest, BlamesTheCheatThatMakesTheConsoleFault) {
  jxqcheat::RunOptions options;
  options.file = Write(kFaultingCheats);
  options.inVehicle = GetParam().inVehicle;
  options.enable = GetParam().enable;
  // The lone cheat's fault is expected in frame 2, since the game reads through the pointer after
  // the cheat has set it, so a run of one frame would end too early.
  options.frames = 3;
  const Outcome outcome = RunCheats(options);
  const std::string reports = GetParam().reports;
  EXPECT_EQ(outcome.exitCode, reports.empty() ? 0 : 1) << outcome.output;
  // Compares in both directions: a missing report fails the test, and so does blame in a run that
  // should go without a fault.
  EXPECT_EQ(outcome.output.find("error in") != std::string::npos, !reports.empty()) << outcome.output;
  if (!reports.empty()) {
    EXPECT_NE(outcome.output.find(reports), std::string::npos) << outcome.output;
  }
}

// The first case pins the frame number as well; the other reports stop before it. The cheat that
// breaks the pointer while driving appears twice, on foot, where its condition is false, and in a
// vehicle, where it must be blamed.
INSTANTIATE_TEST_SUITE_P(
    Runs, FaultRunTest,
    testing::Values(
        FaultRunCase{"AloneOnFoot", false, {"Break the car"},
                     ":3:8: error in \"Break the car\", on foot\n"
                     "the console faulted: fault: read of 4 bytes at 0x0B000030 (unmapped), in frame 2\n"},
        // Among the others, each runs alone to find the one to blame.
        FaultRunCase{"AmongOthers", false, {"Fine", "Break the car", "Also fine"},
                     ":3:8: error in \"Break the car\", on foot\nthe console faulted: fault: read"},
        FaultRunCase{"OnlyWhileDrivingOnFoot", false, {"Fine", "Break it while driving"}, ""},
        FaultRunCase{"PlayerLost", false, {"Fine", "Lose the player"},
                     ":9:8: error in \"Lose the player\", on foot\nthe game lost its player object"},
        FaultRunCase{"OnlyWhileDrivingInAVehicle", true, {"Fine", "Break it while driving"},
                     ":5:8: error in \"Break it while driving\", in a vehicle\nthe console faulted: fault: read"}),
    [](const testing::TestParamInfo<FaultRunCase>& info) { return std::string(info.param.name); });

TEST_F(CheatFile, RunRefusesACheatNameThatIsNotInTheFile) {
  jxqcheat::RunOptions options;
  options.file = Write("#cheat A\r\nx = 1;\r\n");
  options.enable = {"B"};
  // 2 and not 1, so that a mistyped name can be told from a cheat that failed.
  EXPECT_EQ(RunCheats(options).exitCode, 2);
}

// The program itself, as a cheat writer runs it.
Outcome Program(const std::string& arguments) {
  std::string text;
  const int exitCode = RunProgram(JXQCHEAT_PROGRAM, arguments, &text);
  return {exitCode, text};
}

TEST(JxqcheatProgram, ChecksAFileWithOneGoodAndOneBrokenCheat) {
  const Outcome outcome = Program("check " + kExamples + "/broken.txt");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("broken.txt:6:29:"), std::string::npos) << outcome.output;
}

TEST(JxqcheatProgram, RunsTheExampleAndPrintsItsCounter) {
  // The single quotes keep the two words of the cheat's name together as one argument.
  const Outcome outcome =
      Program("run " + kExamples + "/cheats.txt --build 2 --frames 10 --enable 'Frame counter' --print frames");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "frames = 10\n");
}

TEST(JxqcheatProgram, ExplainsItsUsage) {
  // In order: no command, a command without its file, a frame count of zero, a build other than 1
  // or 2, and an unknown command. The usage text must be the first thing printed.
  for (const char* arguments : {"", "check", "run x.txt --frames 0", "run x.txt --build 3", "list x.txt"}) {
    const Outcome outcome = Program(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments;
    EXPECT_EQ(outcome.output.rfind("usage: jxqcheat check FILE\n", 0), 0u) << arguments;
  }
}

}  // namespace
