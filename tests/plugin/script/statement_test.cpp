// Statements and control flow, comment removal and the end marks of a run.
#include <cstring>
#include <string>

#include "script/script_error.h"
#include "script/user_cheats.h"
#include "script_fixture.h"

namespace {

// Runs short scripts and checks what they leave behind: variables, the error text and the cheat
// text in memory. The two tables feed the fixture's parameterized suites, one script per row; the
// tests after them watch repeated runs, body ends and comment removal. With breakbreak both loops
// end at once, so c is 1 and i stays 0; with breakcontinue the outer loop goes on past its c++, so
// c stays 0 and i reaches 3. A static in a branch that is not taken still creates its variable,
// with value 0.
INSTANTIATE_TEST_SUITE_P(Statements, ScriptValueTest,
    testing::Values(
        ValueCase{"n = 0; n++", "n", Int(1)},
        ValueCase{"a = 1; if (a) b = 1; else b = 2;", "b", Int(1)},
        ValueCase{"a = 0; if (a) b = 1; else b = 2;", "b", Int(2)},
        ValueCase{"a = 0; b = 1; r = 0; if (a) { r = 1; } else if (b) { r = 2; } else { r = 3; }", "r", Int(2)},
        ValueCase{"r = 0; if (0) if (1) r = 1; else r = 2;", "r", Int(0)},  // else binds to the inner if
        ValueCase{"s = 0; for (i = 0; i < 3; i++) s += i;", "s", Int(3)},
        ValueCase{"s = 0; for (i = 0; i < 3; i++) s += i;", "i", Int(3)},
        ValueCase{"i = 0; for (i = 5; i < 3; i++) ;", "i", Int(5)},
        ValueCase{"i = 0; for (;;) { if (++i == 4) break; }", "i", Int(4)},
        ValueCase{"i = 0; s = 0; while (i < 5) { i++; if (i == 2) continue; s += i; }", "s", Int(13)},
        ValueCase{"i = 0; while (i < 3) i++;", "i", Int(3)},
        ValueCase{"n = 0; while (0) n = 1;", "n", Int(0)},
        ValueCase{"c = 0; for (i = 0; i < 3; i++) { for (j = 0; j < 3; j++) { c++; breakbreak; } }", "c", Int(1)},
        ValueCase{"c = 0; for (i = 0; i < 3; i++) { for (j = 0; j < 3; j++) { c++; breakbreak; } }", "i", Int(0)},
        ValueCase{"c = 0; for (i = 0; i < 3; i++) { for (j = 0; j < 3; j++) { breakcontinue; } c++; }", "c",
                  Int(0)},
        ValueCase{"c = 0; for (i = 0; i < 3; i++) { for (j = 0; j < 3; j++) { breakcontinue; } c++; }", "i",
                  Int(3)},
        ValueCase{"c = 0; for (i = 0; i < 4; i++) { if (i == 1) continue; c += 10; }", "c", Int(30)},
        ValueCase{"static x; x = 7;", "x", Int(7)},
        ValueCase{"if (0) { static y; }", "y", Int(0)},
        ValueCase{"if (0) for (;;) static z;", "z", Int(0)},
        ValueCase{"x = 1; /* note", "x", Int(1)},
        ValueCase{"a = 1;/* x *//* y */b = 2;", "b", Int(2)},
        ValueCase{"a = 1; // #note\r\nb = 2;", "b", Int(2)},
        ValueCase{"a = 1; /* # */ b = 2;", "b", Int(2)},
        ValueCase{"a = 1 /**/ + 2;", "a", Int(3)},
        ValueCase{"a = 1; // note without line end", "a", Int(1)},
        ValueCase{"x = 1; ;; {} { ; }", "x", Int(1)},
        ValueCase{"if (1) { x = 1; } y = 2;", "y", Int(2)}));

// The '@' stands where parsing had got to when the error was noticed. A stray break or continue is
// reported behind its statement, in "if (1) { break; } @x = 1;" only after the whole if.
// breakbreak in a single loop spends its first break on that loop, and the second finds none. Rows
// with while (0) or if (0) show that skipped statements are checked for syntax too.
INSTANTIATE_TEST_SUITE_P(Statements, ScriptErrorTest,
    testing::Values(
        ErrorCase{"@else b = 2;", "'else' without matching if statement"},
        ErrorCase{"if @1 x = 1;", "'if' must be followed by an expression in parenthesis"},
        ErrorCase{"if (1 x = 1;@", "missing closing parenthesis for 'if' statement"},
        ErrorCase{"while @1;", "'while' must be followed by an expression in parenthesis"},
        ErrorCase{"while (1@;", "missing closing parenthesis after 'while' statement"},
        ErrorCase{"while (@) x = 1;", "expected a value"},
        ErrorCase{"for @x;", "'for' must be followed by an expression in parenthesis"},
        ErrorCase{"for (i = 0; i < 3@) x++;", "wrong number of semicolons in 'for' statement"},
        ErrorCase{"for (i = 0@) x++;", "wrong number of semicolons in 'for' statement"},
        ErrorCase{"for (;;@;)", "too many semicolons in 'for' statement"},
        ErrorCase{"for (;;@", "missing closing parenthesis after 'for' statement"},
        ErrorCase{"while (0) break @x;", "missing ; after 'break'"},
        ErrorCase{"while (0) breakbreak@", "missing ; after 'break'"},
        ErrorCase{"while (0) continue @}", "missing ; after 'continue'"},
        ErrorCase{"while (0) breakcontinue @1;", "missing ; after 'continue'"},
        ErrorCase{"break;@", "'break' not inside a loop"},
        ErrorCase{"x = 1; continue; @x = 2;", "'continue' not inside a loop"},
        ErrorCase{"i = 0; while (i < 5) { i++; breakbreak; }@", "'break' not inside a loop"},
        ErrorCase{"i = 0; while (i < 5) { i++; breakcontinue; } @", "'continue' not inside a loop"},
        ErrorCase{"if (1) { break; } @x = 1;", "'break' not inside a loop"},
        ErrorCase{"{ a = 1;@", "missing closing }"},
        ErrorCase{"a = 1 @}", "missing ; before }"},
        ErrorCase{"a = 1 @{ b = 2; }", "missing ; before {"},
        ErrorCase{"a = 1; @}", "extra }"},
        ErrorCase{"static x @= 5;", "expected a value"},
        ErrorCase{"static x@{", "missing ; before {"},
        ErrorCase{"static x@}", "missing ; before }"},
        ErrorCase{"static @3x;", "invalid variable name"},
        ErrorCase{"static @;", "invalid variable name"},
        ErrorCase{"if (0) { a = 1 @}", "missing ; before }"}));

// Variables outlive a run, and static leaves an existing one alone, so three runs count 1, 2, 3. A
// declaration that reset x would give 1 here.
TEST_F(ScriptTest, AStaticDeclarationKeepsItsValueFromRunToRun) {
  ASSERT_TRUE(LoadCheatFile("#cheat frames\r\nstatic x; x++;\r\n"));
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("x"), Int(3)));
}

TEST_F(ScriptTest, AQuotedHashEndsTheBodyAndAQuotedSemicolonDoesNotEndAStatement) {
  // The '#' ends the body even inside quotes, so y = 1 is never reached. The marker follows 18
  // blanks: 14 for "syntax error: " and 4 for the characters before the open quote.
  EXPECT_FALSE(Run("x = \"#\"; y = 1;"));
  EXPECT_STREQ(ScriptErrorText, "syntax error: x = \"\n                  \x85");  // the run ends at the '#'
  EXPECT_EQ(Variable("y"), nullptr);
  // Here the quoted ';' is a character value, 59, so z becomes 60.
  ASSERT_TRUE(Run("z = ';' + 1;"));
  EXPECT_TRUE(HoldsValue(Variable("z"), Int(';' + 1)));
}

TEST_F(ScriptTest, TheBodyEndsAtTheNextHashAndTheNextCheatKeepsItsOwnText) {
  ASSERT_TRUE(LoadCheatFile("#cheat one\r\na = 1; /* gone */ b = 2;\r\n#off\r\na = 0;\r\n#cheat two\r\nc = 3;\r\n"));
  ASSERT_TRUE(RunCheat(0));
  EXPECT_TRUE(HoldsValue(Variable("b"), Int(2)));
  // Variables belong to a cheat: c is looked up under cheat 0 here, where it would exist if the
  // first body had run on into the second.
  EXPECT_EQ(Variable("c"), nullptr);
  ASSERT_TRUE(RunCheat(1));
  EXPECT_TRUE(HoldsValue(Variable("c", 1), Int(3)));
  // Removing the comment rewrites the first body inside CheatText, but the bytes from "#off" on
  // must stay, because cheat two is run from them.
  EXPECT_NE(strstr(CheatText, "#off\r\na = 0;\r\n#cheat two\r\nc = 3;"), nullptr);
}

TEST_F(ScriptTest, CommentsAreRemovedOnceAndLaterRunsDoTheSame) {
  // The second cheat has no body; it is there for the count at the end, which must still list both
  // cheats after two runs.
  ASSERT_TRUE(LoadCheatFile("#cheat count\r\nstatic n; n++; /* one */ n++; // two\r\n#cheat other\r\n"));
  ASSERT_TRUE(RunCheat(0));
  const char* body = CheatText + UserCheatTable.cheats[0].bodyStart;
  // The header's line feed starts the body; the line comment takes its
  // carriage return with it, and the end mark follows the cleaned text.
  const std::string cleaned = "\nstatic n; n++;  n++; \n\x01";
  // Compares a fixed length, since CheatText goes on behind the end mark. The blanks on both sides
  // of the block comment stay, hence two between the increments.
  EXPECT_EQ(std::string(body, cleaned.size()), cleaned);
  ASSERT_TRUE(RunCheat(0));
  // Each run adds 2, so two runs give 4; the second one works on the cleaned text and has to stop
  // at the end mark.
  EXPECT_TRUE(HoldsValue(Variable("n"), Int(4)));
  EXPECT_EQ(UserCheatTable.count, 2);
}

TEST_F(ScriptTest, ARunWithoutCommentsLeavesTheTextAsItWas) {
  const std::string file = "#cheat plain\r\nx = 1;\r\n#off\r\nx = 0;\r\n";
  ASSERT_TRUE(LoadCheatFile(file));
  ASSERT_TRUE(RunCheat(0));
  // With no comment to remove, no end mark is written and nothing moves. Comparing the whole file
  // also covers the text behind the body.
  EXPECT_EQ(std::string(CheatText), file);
}

}  // namespace
