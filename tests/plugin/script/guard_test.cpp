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
                    WorkCase{"LongString", "memset(0x09000000, 65, 0x8000); while (1) n = strlen(0x09000000);"},
                    WorkCase{"PropagateLoop", "s = 0x09000000; setfloat(s, 1.0); i = 1;"
                                              "while (1) { selectobject(s); setint(s, i++); propagateobject(); }"},
                    WorkCase{"SkippedStatics", "while (1) if (0) {" + Repeat(" static a;", 100) + " }"}),
    [](const testing::TestParamInfo<WorkCase>& info) { return std::string(info.param.name); });

// A statement's keyword and its blanks are scanned text like any other, a
// step a byte, also where the statement does nothing.
TEST_F(ScriptTest, KeywordStatementsAreChargedForTheirKeywords) {
  ASSERT_TRUE(Run("if (0) {" + Repeat(" static a;", 100) + " }")) << ScriptErrorText;
  EXPECT_GE(ScriptRun.steps, 100 * (kStatementSteps + 9));  // "static a;"
  ASSERT_TRUE(Run("while (1) {" + Repeat(" if (0) breakcontinue;", 100) + " break; }")) << ScriptErrorText;
  EXPECT_GE(ScriptRun.steps, 100 * (2 * kStatementSteps + 19));  // "if (0) breakcontinue;"
}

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

// Real nesting, at the deepest the bound allows and one level deeper. Each
// script is a statement with an assignment around the nesting: the
// statement, the assignment and its right side take three of the levels.
struct DepthCase {
  const char* name;
  std::string (*script)(int levels);
  int deepest;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class NestingDepthTest : public ScriptTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(NestingDepthTest, RunsAtTheDeepestAllowedAndFailsOneLevelDeeper) {
  const DepthCase& c = GetParam();
  ASSERT_TRUE(Run(c.script(c.deepest))) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("r"), Int(1)));
  EXPECT_FALSE(Run(c.script(c.deepest + 1)));
  EXPECT_EQ(std::string(ScriptErrorText).rfind("nesting too deep, limit reached: ", 0), 0u) << ScriptErrorText;
  EXPECT_EQ(ScriptRun.depth, 0);
}

constexpr int kAroundTheNesting = 3;

INSTANTIATE_TEST_SUITE_P(
    Kinds, NestingDepthTest,
    testing::Values(
        DepthCase{"Parentheses", [](int n) { return "r = " + Repeat("(", n) + "1" + Repeat(")", n) + ";"; },
                  kMaxScriptDepth - kAroundTheNesting},
        DepthCase{"Blocks", [](int n) { return Repeat("{ ", n) + "r = 1;" + Repeat(" }", n); },
                  kMaxScriptDepth - kAroundTheNesting},
        DepthCase{"Calls", [](int n) { return "r = " + Repeat("abs(", n) + "-1" + Repeat(")", n) + ";"; },
                  (kMaxScriptDepth - kAroundTheNesting) / (1 + kCallNestingLevels)},
        DepthCase{"IfStatements", [](int n) { return Repeat("if (1) ", n) + "r = 1;"; },
                  kMaxScriptDepth - kAroundTheNesting},
        DepthCase{"UnaryOperators", [](int n) { return "r = " + Repeat("!", n) + (n % 2 ? "0;" : "1;"); },
                  kMaxScriptDepth - kAroundTheNesting},
        // Each assignment's right side is one level deeper than the last.
        DepthCase{"Assignments", [](int n) { return Repeat("r = ", n) + "1;"; }, kMaxScriptDepth - 2},
        DepthCase{"ConditionalsInTheLastPart",
                  [](int n) { return "r = " + Repeat("0 ? 2 : (", n) + "1" + Repeat(")", n) + ";"; },
                  (kMaxScriptDepth - kAroundTheNesting) / 2},
        // A chain inside each parenthesis is a level of its own.
        DepthCase{"SumsInParentheses",
                  [](int n) { return "r = " + Repeat("(0 + ", n) + "1" + Repeat(")", n) + ";"; },
                  (kMaxScriptDepth - kAroundTheNesting) / 2}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// Chains of one precedence level and "else if" ladders are no nesting:
// however long, they run within the bound, with the values and the order of
// evaluation of the nested splits they stand for.
struct ChainCase {
  const char* name;
  std::string script;
  Expected expected;  // of r
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class FlatChainTest : public ScriptTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(FlatChainTest, RunsWithoutDeeperNesting) {
  ASSERT_TRUE(Run(GetParam().script)) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("r"), GetParam().expected));
}

// r = 1 + 2 + ... + n.
std::string Sum(int n) {
  std::string sum = "r = 1";
  for (int i = 2; i <= n; ++i) sum += " + " + std::to_string(i);
  return sum + ";";
}

// An else-if ladder of n branches choosing r by k; the last one matches.
std::string Ladder(int n, int k) {
  std::string ladder = "k = " + std::to_string(k) + "; r = -1; ";
  for (int i = 0; i < n; ++i) {
    ladder += (i ? "else if (k == " : "if (k == ") + std::to_string(i) + ") r = " + std::to_string(i * 3) + ";\r\n";
  }
  return ladder + "else r = -2;";
}

INSTANTIATE_TEST_SUITE_P(
    Chains, FlatChainTest,
    testing::Values(
        ChainCase{"SumOf1000Terms", Sum(1000), Int(500500)},
        ChainCase{"DifferencesGroupLeftToRight", "r = 1000000" + Repeat(" - 999", 1000), Int(1000000 - 999000)},
        ChainCase{"QuotientsGroupLeftToRight", "r = 1073741824" + Repeat(" / 2", 30) + " * 3 % 5", Int(3)},
        ChainCase{"MixedLevels", "r = 1" + Repeat(" + 2 * 3 - 4", 400) + " == 1 + 400 * 2", Int(1)},
        ChainCase{"OrChainOf500Terms", "r = " + Repeat("0 || ", 499) + "7", Int(1)},
        ChainCase{"OrChainStopsAtTheFirstTrueTerm", "r = " + Repeat("0 || ", 300) + "1" + Repeat(" || missing", 199),
                  Int(1)},
        ChainCase{"AndChainStopsAtTheFirstFalseTerm", "r = " + Repeat("1 && ", 300) + "0" + Repeat(" && missing", 199),
                  Int(0)},
        ChainCase{"CommaChainKeepsTheLastValue", "r = (" + Repeat("s = 1, ", 500) + "4);", Int(4)},
        ChainCase{"ComparisonsGroupLeftToRight", "r = 3 > 2 > 1 == 0 != 1", Int(0)},
        // A number literal before the second operator is one piece: "0-5".
        ChainCase{"LiteralWithASignBeforeTheSecondOperator", "r = 0-5 - 3 + 1", Int(-7)},
        ChainCase{"ElseIfLadderOf300BranchesTakesTheLast", Ladder(300, 299), Int(299 * 3)},
        ChainCase{"ElseIfLadderOf300BranchesTakesOneInTheMiddle", Ladder(300, 150), Int(150 * 3)},
        ChainCase{"ElseIfLadderOf300BranchesEndsInItsElse", Ladder(300, 300), Int(-2)},
        // break leaves the loop from a branch deep in the ladder.
        ChainCase{"BreakFromALadderBranch",
                  "r = 0; for (i = 0; i < 10; i++) { " + Ladder(100, 99) + " if (r == 297) break; } r = i;",
                  Int(0)}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, ALadderSkipsTheConditionsAfterTheTakenBranchButStillChecksTheirSyntax) {
  ASSERT_TRUE(Run("r = 0; if (1) r = 1; else if (missing) r = 2; else if (alsoMissing) r = 3;")) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("r"), Int(1)));
  const std::string broken = "if (1) r = 1; else if (2) r = 2; else if 3 r = 3;";
  EXPECT_FALSE(Run(broken));
  EXPECT_TRUE(
      ReportsErrorAt(broken, "'if' must be followed by an expression in parenthesis", broken.find("if 3") + 3));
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
