// Literals, character constants, built-in names and variable names.
#include <cstdint>

#include "core/pad.h"
#include "game/game_refs.h"
#include "game/game_version.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script_fixture.h"

namespace {

// Runs short scripts and checks how their literals and built-in names are read, from the variable
// they leave or the error they report. The value and error rows go to shared parameterised tests,
// which load the text as a cheat and run it. The cases after them first set globals such as
// GameVersion, GameRefs and Pad, because the script reads them. The last three follow variables
// over several runs, where the cheat counts as well as the name.
INSTANTIATE_TEST_SUITE_P(Numbers, ScriptValueTest,
    testing::Values(
        ValueCase{"r = 0x0A;", "r", Int(10)},
        ValueCase{"r = 0X10;", "r", Int(16)},
        ValueCase{"r = 0b101;", "r", Int(5)},
        ValueCase{"r = 0b102;", "r", Int(2)},  // the leading run of 0s and 1s
        ValueCase{"r = 007;", "r", Int(7)},
        ValueCase{"r = 0;", "r", Int(0)},
        ValueCase{"r = 0 + 5;", "r", Int(5)},
        ValueCase{"r = -12;", "r", Int(-12)},
        ValueCase{"r = +12;", "r", Int(12)},
        ValueCase{"r = 5.;", "r", Float(5.0f)},
        ValueCase{"r = .5;", "r", Float(0.5f)},
        ValueCase{"r = -0.25;", "r", Float(-0.25f)},
        // Built digit by digit, then divided by 10^3 in single precision.
        ValueCase{"r = 3.141;", "r", Float(3141.0f / 1000.0f)},
        ValueCase{"r = 0xFFFFFFFF;", "r", Int(-1)},
        ValueCase{"r = 4294967295;", "r", Int(-1)},
        ValueCase{"r = -2147483648;", "r", Int(INT32_MIN)},
        ValueCase{"r = 0x08A00000;", "r", Int(0x08A00000)},  // build 1: no translation
        ValueCase{"r = 'ABCD';", "r", Int(0x41424344)},
        ValueCase{"r = 'AB';", "r", Int(0x4142)},
        ValueCase{"r = '';", "r", Int(0)},
        ValueCase{"r = '\\n';", "r", Int(10)},
        ValueCase{"r = '\\'';", "r", Int(39)},
        ValueCase{"r = '\\\"';", "r", Int(34)},
        ValueCase{"r = '\\0';", "r", Int(0)},
        ValueCase{"r = '\\?\\\\';", "r", Int(63 << 8 | 92)},
        ValueCase{"r = '\\a\\b\\f\\v';", "r", Int(0x07080C0B)},
        ValueCase{"r = '\\r\\t';", "r", Int(0x0D09)},
        ValueCase{"r = '\\x41';", "r", Int(0x41)},
        ValueCase{"r = 'A\\x42zz';", "r", Int(0x4142)},  // the constant ends with the hex number
        ValueCase{"r = '\\xF0';", "r", Int(-16)},        // a signed 8-bit character
        ValueCase{"r = 'A\xE9';", "r", Int(-23)},        // 0xE9 sets every higher bit
        ValueCase{"r = 'a' + 'b';", "r", Int('a' + 'b')},
        ValueCase{"r = pi;", "r", Float(3.1415927f)},
        ValueCase{"r = PI * 2;", "r", Float(3.1415927f * 2.0f)},
        ValueCase{"r = true + TRUE;", "r", Int(2)},
        ValueCase{"r = false + FALSE + NULL + null;", "r", Int(0)},
        ValueCase{"r = CTRL_SELECT | CTRL_START | CTRL_CROSS | CTRL_MS;", "r", Int(0x2004009)},
        ValueCase{"r = CTRL_UP + CTRL_RIGHT + CTRL_DOWN + CTRL_LEFT;", "r", Int(0xF0)},
        ValueCase{"r = CTRL_LTRIGGER | CTRL_RTRIGGER | CTRL_TRIANGLE | CTRL_CIRCLE | CTRL_SQUARE;", "r",
                  Int(0xB300)},
        ValueCase{"r = CTRL_HOME | CTRL_HOLD | CTRL_WLAN_UP | CTRL_REMOTE;", "r", Int(0xF0000)},
        ValueCase{"r = CTRL_VOLUP | CTRL_VOLDOWN | CTRL_SCREEN | CTRL_NOTE | CTRL_DISC;", "r", Int(0x1F00000)},
        ValueCase{"_3x = 4;", "_3x", Int(4)},
        ValueCase{"ifx = 1;", "ifx", Int(1)}));

// The @ marks where the error must be reported and is taken out before the run. In r = 1.2@.3; it
// stands at index 7, so the second decimal point is the expected place. For 1e5 and 3x the error
// belongs to the start of the number, not to the letter.
INSTANTIATE_TEST_SUITE_P(Numbers, ScriptErrorTest,
    testing::Values(
        ErrorCase{"r = 1.2@.3;", "more than one decimal point"},
        ErrorCase{"r = @0x100000000;", "integer constant too large"},
        ErrorCase{"r = @99999999999;", "integer constant too large"},
        ErrorCase{"r = @1e5;", "syntax error"},
        ErrorCase{"r = @3x;", "syntax error"},
        ErrorCase{"r = @\"text\";", "syntax error"},
        ErrorCase{"r = @'ABCDE';", "character constant too long"},
        ErrorCase{"r = @'ABCD\\x41';", "character constant too long"},
        ErrorCase{"r = '\\@q';", "unrecognized character escape sequence"},
        ErrorCase{"@a.b = 1;", "invalid variable name"},
        ErrorCase{"r = @undeclared;", "undeclared identifier"},
        ErrorCase{"if@1 x = 1;", "'if' must be followed by an expression in parenthesis"},
        ErrorCase{"pi @= 3;", "operator = requires lvalue on left side"},
        ErrorCase{"CTRL_UP @= 3;", "operator = requires lvalue on left side"}));

// For build 2 a hex literal that is a build 1 address moves with the game's data: 0x08A00000
// becomes 0x08A00394, which is 0x394 higher. GameVersion must be set before Run for this.
TEST_F(ScriptTest, BuildOneHexAddressesAreTranslatedForBuildTwo) {
  GameVersion = 2;
  // 144703488 is 0x08A00000 in decimal, so h and d differ in notation alone. The literals
  // 0x07FFFFFF and 0x0A000000 are hex too, but must come back unchanged.
  ASSERT_TRUE(Run("h = 0x08A00000; d = 144703488; low = 0x07FFFFFF; high = 0x0A000000;"));
  EXPECT_TRUE(HoldsValue(Variable("h"), Int(0x08A00394)));
  EXPECT_TRUE(HoldsValue(Variable("d"), Int(0x08A00000)));  // decimal literals stay as written
  EXPECT_TRUE(HoldsValue(Variable("low"), Int(0x07FFFFFF)));
  EXPECT_TRUE(HoldsValue(Variable("high"), Int(0x0A000000)));
}

TEST_F(ScriptTest, GameAndPadNamesReadThisFrame) {
  GameRefs.PlayerObject = 0x09001000;
  GameRefs.PlayerCar = 0x09002000;
  GameRefs.MovingObject = 0x09002000;
  Pad.held = 0x4100;
  Pad.pressed = 0x4000;
  Pad.slowRepeat = 0x10;
  Pad.mediumRepeat = 0x20;
  Pad.fastRepeat = 0x40;
  Pad.analogXFraction = -0.5f;
  Pad.analogYFraction = 0.25f;
  ASSERT_TRUE(Run("a = pplayer; b = pcar; c = pobj; d = buttons; e = pressed; f = repeat; g = slowrepeat;"
                  "h = mediumrepeat; i = fastrepeat; j = analogx; k = analogy;"));
  EXPECT_TRUE(HoldsValue(Variable("a"), Int(0x09001000)));
  EXPECT_TRUE(HoldsValue(Variable("b"), Int(0x09002000)));
  EXPECT_TRUE(HoldsValue(Variable("c"), Int(0x09002000)));
  EXPECT_TRUE(HoldsValue(Variable("d"), Int(0x4100)));
  EXPECT_TRUE(HoldsValue(Variable("e"), Int(0x4000)));
  // The name repeat is expected to read slowRepeat, so f and g both hold 0x10.
  EXPECT_TRUE(HoldsValue(Variable("f"), Int(0x10)));
  EXPECT_TRUE(HoldsValue(Variable("g"), Int(0x10)));
  EXPECT_TRUE(HoldsValue(Variable("h"), Int(0x20)));
  EXPECT_TRUE(HoldsValue(Variable("i"), Int(0x40)));
  EXPECT_TRUE(HoldsValue(Variable("j"), Float(-0.5f)));
  EXPECT_TRUE(HoldsValue(Variable("k"), Float(0.25f)));
  EXPECT_FALSE(ScriptRun.vehicleMissing);
}

TEST_F(ScriptTest, PcarOnFootIsZeroAndMarksTheStatementOnly) {
  GameRefs.PlayerObject = 0x09001000;
  GameRefs.PlayerCar = 0;
  ASSERT_TRUE(Run("c = pcar;"));
  EXPECT_TRUE(HoldsValue(Variable("c"), Int(0)));
  // No statement follows the one with pcar, so its mark is still set when Run returns.
  EXPECT_TRUE(ScriptRun.vehicleMissing);
  // Now d = 1 runs after the pcar statement without a mark of its own, so the flag ends up false.
  ASSERT_TRUE(Run("c = pcar; d = 1;"));
  EXPECT_FALSE(ScriptRun.vehicleMissing);
}

// A new n counts from 0, and static n does not reset it on a later run. Cheat 0 runs twice and
// reaches 2, cheat 1 runs once and reaches 1; a shared n would reach 3.
TEST_F(ScriptTest, SameNameInTwoCheatsNamesTwoVariables) {
  ASSERT_TRUE(LoadCheatFile("#cheat A\r\nstatic n; n++;\r\n#cheat B\r\nstatic n; n++;\r\n"));
  ASSERT_TRUE(RunCheat(0));
  ASSERT_TRUE(RunCheat(0));
  ASSERT_TRUE(RunCheat(1));
  EXPECT_TRUE(HoldsValue(Variable("n", 0), Int(2)));
  EXPECT_TRUE(HoldsValue(Variable("n", 1), Int(1)));
}

// A variable is looked up under the start of its cheat's body, and loading does not empty the
// table. The same text puts the body in the same place, so the second run raises n from 1 to 2.
TEST_F(ScriptTest, AReloadOfTheSameFileFindsTheOldVariables) {
  const std::string file = "#cheat A\r\nstatic n; n++;\r\n";
  ASSERT_TRUE(LoadCheatFile(file));
  ASSERT_TRUE(RunCheat(0));
  ASSERT_TRUE(LoadCheatFile(file));
  ASSERT_TRUE(RunCheat(0));
  EXPECT_TRUE(HoldsValue(Variable("n"), Int(2)));
}

TEST_F(ScriptTest, TheTableHoldsFiveHundredVariables) {
  std::string script;
  for (int i = 0; i < 500; ++i) script += "v" + std::to_string(i) + " = " + std::to_string(i) + ";";
  ASSERT_TRUE(Run(script));
  EXPECT_TRUE(HoldsValue(Variable("v499"), Int(499)));
  // Run puts the same header line before this body, so it starts where the first one did and v1 is
  // found without a new slot. The name w needs a slot, and the error belongs to its position,
  // index 15.
  const std::string more = "v1 = 2; static w;";
  EXPECT_FALSE(Run(more));
  EXPECT_TRUE(ReportsErrorAt(more, "too many variables, limit reached", more.find('w')));
  EXPECT_TRUE(HoldsValue(Variable("v1"), Int(2)));  // existing variables still work
  // A plain assignment to a new name needs a slot as well, so it meets the same limit, reported at
  // the name.
  const std::string assigned = "fresh = 1;";
  EXPECT_FALSE(Run(assigned));
  EXPECT_TRUE(ReportsErrorAt(assigned, "too many variables, limit reached", 0));
}

}  // namespace
