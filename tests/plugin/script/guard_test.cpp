// The guards that keep a script from hanging or crashing the console: the
// bound on a run's work and the nesting bound for the worker thread's stack.
#include <string>

#include "console/console.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script_fixture.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

bool StoppedAtTheStepBound() {
  return std::string(ScriptErrorText).rfind("too many steps, limit reached: ", 0) == 0;
}

TEST_F(ScriptTest, ALoopThatNeverEndsStopsAtTheStepBound) {
  EXPECT_FALSE(Run("n = 0; while (1) ;"));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
  EXPECT_GT(ScriptRun.steps, kMaxScriptSteps);
  EXPECT_FALSE(Run("n = 0; for (;;) n++;"));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
  // Each pass is more than ten steps of work: the loop ran some thousands
  // of passes, not a hundred thousand.
  ASSERT_NE(Variable("n"), nullptr);
  EXPECT_GT(Variable("n")->integer, 1000);
  EXPECT_LT(Variable("n")->integer, kMaxScriptSteps / 10);
}

// The bound counts work, not loop passes: a pass of a thousand statements
// costs a thousand times a short one.
TEST_F(ScriptTest, ALoopOfAThousandStatementsStopsWithinItsFirstPasses) {
  EXPECT_FALSE(Run("n = 0; while (1) { n++;" + Repeat(" x = 1;", 1000) + " }"));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("n"), Int(4)));
}

TEST_F(ScriptTest, TheBoundCountsEveryLoopOfARunAndEachRunStartsAfresh) {
  const std::string script = "for (i = 0; i < 2000; i++) ; for (j = 0; j < 2000; j++) ;";
  EXPECT_FALSE(Run(script));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
  ASSERT_NE(Variable("j"), nullptr);
  EXPECT_LT(Variable("j")->integer, 2000);
  ASSERT_TRUE(Run("for (i = 0; i < 2000; i++) ;")) << ScriptErrorText;
  ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
}

// Ordinary cheats: loops of a couple of thousand short passes run to their
// end, run after run.
class OrdinaryLoopTest : public ScriptValueTest {};

TEST_P(OrdinaryLoopTest, RunsToItsEnd) {
  ASSERT_TRUE(Run(GetParam().script)) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable(GetParam().variable), GetParam().expected));
  ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
}

INSTANTIATE_TEST_SUITE_P(
    Loops, OrdinaryLoopTest,
    testing::Values(ValueCase{"for (i = 0; i < 2000; i++) ;", "i", Int(2000)},
                    ValueCase{"n = 0; for (i = 0; i < 1500; i++) n++;", "n", Int(1500)},
                    ValueCase{"sum = 0; for (i = 0; i < 900; i++) sum += i * i;", "sum", Int(242595150)},
                    ValueCase{"a = 0; for (i = 0; i < 500; i++) { a = a + 1; if (a > 100) a = 0; }", "a", Int(96)},
                    ValueCase{"for (i = 0; i < 300; i++) setint(0x09000000 + i * 4, i); last = getint(0x090004AC);",
                              "last", Int(299)}));

// Every kind of work counts: scanning text that is skipped or blank, long
// straight code, long expressions, the variable table, and the bytes the
// memory and string functions touch.
struct WorkCase {
  const char* name;
  std::string body;
};

void PrintTo(const WorkCase& c, std::ostream* out) { *out << c.name; }

class StepBoundTest : public ScriptTest, public testing::WithParamInterface<WorkCase> {};

TEST_P(StepBoundTest, StopsTheRunWithTheStepError) {
  EXPECT_FALSE(Run(GetParam().body));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
  EXPECT_EQ(ScriptRun.depth, 0);
}

std::string ManyVariables() {
  std::string s = "first = 0;";
  for (int i = 0; i < 490; ++i) s += " v" + std::to_string(i) + " = 0;";
  return s + " while (1) first = first;";
}

INSTANTIATE_TEST_SUITE_P(
    Work, StepBoundTest,
    testing::Values(WorkCase{"SkippedBlock", "while (1) if (0) {" + Repeat(" x = 1;", 1000) + " }"},
                    WorkCase{"Blanks", "while (1) {" + std::string(20000, ' ') + "}"},
                    WorkCase{"LongStraightCheat", "x = 0;" + Repeat(" x = 1 + 2 * 3 - x;", 6000)},
                    WorkCase{"LongSum", "while (1) x = 1" + Repeat(" + 1", 34) + ";"},
                    WorkCase{"FunctionCalls", "while (1) x = sqrt(2.0) + abs(-1);"},
                    WorkCase{"ManyVariables", ManyVariables()},
                    WorkCase{"MemorySet", "while (1) memset(0x09000000, 65, 0x10000);"},
                    WorkCase{"LongString", "memset(0x09000000, 65, 0x8000); while (1) n = strlen(0x09000000);"}),
    [](const testing::TestParamInfo<WorkCase>& info) { return std::string(info.param.name); });

// A function asked to touch more bytes than the bound allows touches none.
TEST_F(ScriptTest, AMemoryFunctionBeyondTheBoundTouchesNothing) {
  EXPECT_FALSE(Run("memset(0x08800000, 65, 0x1000000);"));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
  EXPECT_EQ(sim::Peek8(0x08800000), 0);
  EXPECT_EQ(sim::Peek8(0x08FFFFFF), 0);
  // A string longer than the bound lets a scan read ends the run too.
  EXPECT_FALSE(Run("memset(0x09000000, 65, 0x80000); n = strlen(0x09000000);"));
  EXPECT_TRUE(StoppedAtTheStepBound()) << ScriptErrorText;
}

TEST_F(ScriptTest, NestingDeeperThanTheBoundEndsWithTheNestingError) {
  const std::string parentheses = "r = " + Repeat("(", 60) + "1" + Repeat(")", 60) + ";";
  EXPECT_FALSE(Run(parentheses));
  // One level for the statement, one for the assignment, one per parenthesis.
  EXPECT_TRUE(ReportsErrorAt(parentheses, "nesting too deep, limit reached", 4 + kMaxScriptDepth - 2));

  const std::string blocks = Repeat("{", 60) + Repeat("}", 60);
  EXPECT_FALSE(Run(blocks));
  EXPECT_TRUE(ReportsErrorAt(blocks, "nesting too deep, limit reached", kMaxScriptDepth));
}

// Ten thousand levels: the interpreter scans the text again at every level,
// so the step bound or the nesting bound ends the run, whichever is passed
// first, and the depth count is whole again afterwards.
TEST_F(ScriptTest, NestingTenThousandLevelsDeepEndsWithAnError) {
  for (const std::string& deep : {"r = " + Repeat("(", 10000) + "1" + Repeat(")", 10000) + ";",
                                  Repeat("{", 10000) + Repeat("}", 10000), Repeat("if (1) ", 10000) + "x = 1;",
                                  "r = " + Repeat("!", 10000) + "0;", "if (0) " + Repeat("{", 10000) + Repeat("}", 10000),
                                  Repeat("while (1) ", 10000) + "break;",
                                  "r = " + Repeat("abs(", 10000) + "1" + Repeat(")", 10000) + ";"}) {
    EXPECT_FALSE(Run(deep));
    const std::string error = ScriptErrorText;
    EXPECT_TRUE(error.rfind("nesting too deep, limit reached: ", 0) == 0 || StoppedAtTheStepBound()) << error;
    EXPECT_EQ(ScriptRun.depth, 0);
  }
}

TEST_F(ScriptTest, NestingWithinTheBoundRuns) {
  ASSERT_TRUE(Run("r = " + Repeat("(", 30) + "1" + Repeat(")", 30) + ";")) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("r"), Int(1)));
  ASSERT_TRUE(Run("s = 1" + Repeat(" + 1", 29) + ";")) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("s"), Int(30)));
  ASSERT_TRUE(Run(Repeat("if (1) { ", 15) + "t = 2;" + Repeat(" }", 15))) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("t"), Int(2)));
  ASSERT_TRUE(Run("u = " + Repeat("abs(", 10) + "-1" + Repeat(")", 10) + ";")) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("u"), Int(1)));
}

}  // namespace
