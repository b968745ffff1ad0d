// How a call is recognised and checked before its function runs: the name
// order, the parenthesis after the name, the argument count, and where each
// message points.
#include <cstring>

#include "script/script_error.h"
#include "script_fixture.h"

namespace {

const ErrorCase kCallErrors[] = {
    {"@nosuchfunction(1);", "unknown function name"},
    {"x = getint@);", "unbalanced right parenthesis"},
    {"x = getint @x(5);", "getint function should be followed by ("},
    {"x = getbyte @x(5);", "getchar function should be followed by ("},
    {"setbyte @x(5);", "setchar function should be followed by ("},
    {"sethex @x(5);", "sethex function should be followed by ("},
    {"moveto @x(1, 2, 3);", "function should be followed by ("},
    {"off @x();", "function should be followed by '('"},
    {"memset @x(1, 2, 3);", "function should be followed by '('"},
    {"x = @getint(1, 2);", "getint takes 1 parameter"},
    {"x = @getbyte(1, 2);", "getchar takes 1 parameter"},
    {"x = @getfloat(1, 2);", "getfloat takes 1 parameter"},
    {"@setint(0x09000000);", "setint requires at least 2 parameters"},
    {"@setbyte(0x09000000);", "setchar requires at least 2 parameters"},
    {"@sethex(0x09000000);", "sethex requires at least 2 parameter"},
    {"@teleport(1, 2);", "function takes 3 parameters"},
    {"@object(5, 0, 0);", "function takes 4 parameters"},
    {"x = @fabs(1, 2);", "function takes 1 parameters"},
    {"x = @abs(1, 2);", "abs requires 1 parameter"},
    {"x = @sgn(1, 2);", "sgn requires 1 parameter"},
    {"x = @int(1, 2);", "int function requires 1 parameter"},
    {"@off(1);", "function takes 0 parameters"},
    {"x = @rand(undeclared);", "function takes 0 parameters"},
    {"@propagateobject(0);", "function takes 0 parameters"},
    {"x = @strlen(1, 2);", "function takes 1 parameter"},
    {"@strcpy(1);", "function takes 2 parameters"},
    {"@memcpy(1, 2);", "function takes 3 parameters"},
    // The commas of a nested call or of quoted text are not counted.
    {"x = @getint(max(1, 2), 3);", "getint takes 1 parameter"},
    // Arguments are evaluated left to right, after the count was checked.
    {"setint(0x09000000, 1, @y);", "undeclared identifier"},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(CallRules, ScriptErrorTest, testing::ValuesIn(kCallErrors));

const ValueCase kCallValues[] = {
    // Blanks may stand between the name and '('.
    {"setint(0x09000000, 41); x = getint (0x09000000) + 1;", "x", Int(42)},
    // "move" is not taken for "moveto": the keyword rule wants a non-name character after it.
    {"moveto(1, 2, 3); x = 1;", "x", Int(1)},
    {"x = max(1, (2, 7), 3);", "x", Int(7)},
    {"x = min ( );", "x", Int(0)},
};
INSTANTIATE_TEST_SUITE_P(CallRules, ScriptValueTest, testing::ValuesIn(kCallValues));

TEST_F(ScriptTest, AnEmptyArgumentListFailsWithoutAMessageOfItsOwn) {
  for (const char* script : {"x = getint();", "setint(0x09000000,);", "x = sin();", "selectobject();"}) {
    std::strcpy(ScriptErrorText, "the previous report");
    EXPECT_FALSE(Run(script)) << script;
    EXPECT_STREQ(ScriptErrorText, "the previous report") << script;
  }
}
