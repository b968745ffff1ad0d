// The two-line error text: the message with the text around the error, and
// the triangle (glyph 133) under the character where the error was found.
#include <cstring>
#include <string>

#include "script/script_error.h"
#include "script/script_run.h"
#include "script/user_cheats.h"
#include "script_fixture.h"

namespace {

TEST_F(ScriptTest, TheTriangleStandsUnderTheUndeclaredName) {
  EXPECT_FALSE(Run("x = y;"));
  EXPECT_STREQ(ScriptErrorText, ("undeclared identifier: x = y;\n" + std::string(27, ' ') + "\x85").c_str());
}

TEST_F(ScriptTest, TheExcerptStartsAtTheErrorsLineAndKeepsItsCarriageReturn) {
  EXPECT_FALSE(Run("a = 1;\r\nx = y;\r\nz = 2;"));
  EXPECT_STREQ(ScriptErrorText, ("undeclared identifier: x = y;\r\n" + std::string(27, ' ') + "\x85").c_str());
}

TEST_F(ScriptTest, TheExcerptLooksBackSeventeenCharactersAndTheFirstLineIsCutAt58) {
  EXPECT_FALSE(Run("first_long_name = 1; total = first_long_name + missing_name + another_name;"));
  // 17 characters before the error, then the cut at 58 characters in all.
  EXPECT_STREQ(ScriptErrorText, ("undeclared identifier: irst_long_name + missing_name + ano\n" +
                                 std::string(21 + 2 + 17, ' ') + "\x85").c_str());
}

TEST_F(ScriptTest, AnErrorInTheSwitchOffPartShowsTheOffMarkerBeforeIt) {
  ASSERT_TRUE(LoadCheatFile("#cheat c\r\nx = 1;\r\n#off y = z;\r\n"));
  char* off = strstr(CheatText, "#off") + 5;
  EXPECT_FALSE(RunScript(off, UserCheatTable.cheats[0].bodyStart));
  EXPECT_STREQ(ScriptErrorText, ("undeclared identifier: #off y = z;\r\n" + std::string(21 + 2 + 9, ' ') + "\x85").c_str());
}

TEST_F(ScriptTest, EachReportReplacesThePreviousText) {
  EXPECT_FALSE(Run("x = y;"));
  EXPECT_FALSE(Run("q = 1 / 0;"));
  EXPECT_TRUE(ReportsErrorAt("q = 1 / 0;", "division by zero", 6));
}

}  // namespace
