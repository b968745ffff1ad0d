// Which text of a cheat is its switch-off part: decided on the file's text
// as loaded, comments included, so a '#' in any comment before "#off" hides
// the part, and the answer is the same however often the body ran before.
#include <cstring>
#include <string>

#include "script/script_error.h"
#include "script/script_variables.h"
#include "script/user_cheats.h"
#include "script_fixture.h"

namespace {

// The body sets on and never off; the switch-off part, if the cheat has one,
// sets off.
struct SwitchOffCase {
  const char* name;
  const char* file;
  bool partRuns;
};

void PrintTo(const SwitchOffCase& c, std::ostream* out) { *out << c.name; }

class SwitchOffPartTest : public ScriptTest, public testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOffPartTest, IsFoundOnTheTextAsLoadedWhateverRanBefore) {
  for (int bodyRuns : {0, 1, 2}) {
    ScriptVariables.count = 0;
    ASSERT_TRUE(LoadCheatFile(GetParam().file));
    for (int run = 0; run < bodyRuns; ++run) {
      ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
      EXPECT_TRUE(HoldsValue(Variable("on"), Int(1)));
      EXPECT_EQ(Variable("off"), nullptr) << "the body ran into the switch-off part";
    }
    ASSERT_TRUE(RunSwitchOffPart(0)) << ScriptErrorText << " after " << bodyRuns << " runs";
    if (GetParam().partRuns) {
      EXPECT_TRUE(HoldsValue(Variable("off"), Int(1))) << "after " << bodyRuns << " runs of the body";
    } else {
      EXPECT_EQ(Variable("off"), nullptr) << "after " << bodyRuns << " runs of the body";
    }
    if (UserCheatTable.count > 1) {
      ASSERT_TRUE(RunCheat(1)) << ScriptErrorText;
      EXPECT_TRUE(HoldsValue(Variable("next", 1), Int(1)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SwitchOffPartTest,
    testing::Values(
        SwitchOffCase{"Plain", "#cheat A\r\non = 1;\r\n#off\r\noff = 1;\r\n", true},
        SwitchOffCase{"HashInALineComment", "#cheat A\r\non = 1; // #1\r\n#off\r\noff = 1;\r\n", false},
        SwitchOffCase{"HashInABlockComment", "#cheat A\r\n/*#*/on = 1;\r\n#off\r\noff = 1;\r\n", false},
        SwitchOffCase{"HashLineInABlockComment",
                      "#cheat A\r\non = 1; /* see\r\n#note */\r\n#off\r\noff = 1;\r\n", false},
        SwitchOffCase{"NotTheKeyword", "#cheat A\r\non = 1;\r\n#offset\r\noff = 1;\r\n", false},
        // The first '#' is "#off" itself, in the comment: the body ends there.
        SwitchOffCase{"OffInALineComment", "#cheat A\r\non = 1; // #off\r\noff = 1;\r\n", true},
        SwitchOffCase{"CommentedPartBeforeTheNextCheat",
                      "#cheat A\r\non = 1; /* a */ on = 1;\r\n#off /* b */ off = 1; // c\r\n"
                      "#cheat B\r\nnext = 1; /* d */\r\n",
                      true}),
    [](const testing::TestParamInfo<SwitchOffCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, ABlockCommentNotClosedBeforeTheNextHeaderEndsTheBodyThere) {
  const std::string second = "#cheat two\r\nb = 2; */ c = 3;\r\n";
  ASSERT_TRUE(LoadCheatFile("#cheat one\r\na = 1; /* open\r\n" + second));
  ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable("a"), Int(1)));
  EXPECT_EQ(Variable("c"), nullptr) << "the body ran the next cheat's text";
  EXPECT_NE(strstr(CheatText, second.c_str()), nullptr) << "the next cheat was overwritten";
  EXPECT_FALSE(RunCheat(1));  // its own text, with the stray "*/"
  EXPECT_NE(std::string(ScriptErrorText).find("b = 2; */ c = 3;"), std::string::npos) << ScriptErrorText;
}

TEST_F(ScriptTest, ARebuiltTableKeepsTheSwitchOffDecisionOfTheLoadedText) {
  ASSERT_TRUE(LoadCheatFile("#cheat A\r\n/*#*/on = 1;\r\n#off\r\noff = 1;\r\n"));
  ASSERT_TRUE(RunCheat(0));
  // The run copied the body down over the comment: in memory the first '#'
  // after the body is now that of "#off".
  ASSERT_TRUE(LoadUserCheats(false));
  ASSERT_TRUE(RunSwitchOffPart(0));
  EXPECT_EQ(Variable("off"), nullptr);
}

}  // namespace
