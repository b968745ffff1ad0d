// The guards that keep a script from hanging or crashing the console: the
// loop limit per run and the nesting bound for the worker thread's stack.
#include <string>

#include "script/script_error.h"
#include "script/script_run.h"
#include "script_fixture.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST_F(ScriptTest, ALoopThatNeverEndsStopsAtTheLimit) {
  const std::string script = "n = 0; while (1) ;";
  EXPECT_FALSE(Run(script));
  EXPECT_TRUE(ReportsErrorAt(script, "too many loop passes, limit reached", 7));
  const std::string counting = "n = 0; for (;;) n++;";
  EXPECT_FALSE(Run(counting));
  EXPECT_TRUE(ReportsErrorAt(counting, "too many loop passes, limit reached", 7));
  EXPECT_TRUE(HoldsValue(Variable("n"), Int(kMaxLoopPasses)));
}

TEST_F(ScriptTest, TheLimitCountsEveryLoopOfARunAndEachRunStartsAfresh) {
  const std::string script = "for (i = 0; i < 60000; i++) ; for (j = 0; j < 60000; j++) ;";
  EXPECT_FALSE(Run(script));
  EXPECT_TRUE(ReportsErrorAt(script, "too many loop passes, limit reached", script.rfind("for")));
  EXPECT_TRUE(HoldsValue(Variable("j"), Int(kMaxLoopPasses - 60000)));
  ASSERT_TRUE(Run("for (i = 0; i < 60000; i++) ;"));
  ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
}

TEST_F(ScriptTest, NestingTenThousandLevelsDeepEndsWithTheNestingError) {
  const std::string parentheses = "r = " + Repeat("(", 10000) + "1" + Repeat(")", 10000) + ";";
  EXPECT_FALSE(Run(parentheses));
  // One level for the statement, one for the assignment, one per parenthesis.
  EXPECT_TRUE(ReportsErrorAt(parentheses, "nesting too deep, limit reached", 4 + kMaxScriptDepth - 2));

  const std::string blocks = Repeat("{", 10000) + Repeat("}", 10000);
  EXPECT_FALSE(Run(blocks));
  EXPECT_TRUE(ReportsErrorAt(blocks, "nesting too deep, limit reached", kMaxScriptDepth));

  for (const std::string& deep : {Repeat("if (1) ", 10000) + "x = 1;", "r = " + Repeat("!", 10000) + "0;",
                                  "if (0) " + Repeat("{", 10000) + Repeat("}", 10000),
                                  Repeat("while (1) ", 10000) + "break;",
                                  "r = " + Repeat("abs(", 10000) + "1" + Repeat(")", 10000) + ";"}) {
    EXPECT_FALSE(Run(deep));
    EXPECT_EQ(std::string(ScriptErrorText).rfind("nesting too deep, limit reached: ", 0), 0u) << ScriptErrorText;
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
