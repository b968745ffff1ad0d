// Operators, their precedence and grouping, assignments, increments and the
// operator messages, each row run as a cheat body.
#include <cstdint>
#include <limits>

#include "script_fixture.h"

namespace {

// Runs each script as a cheat and compares one variable afterwards, or the message and place of
// the error; the single tests at the end look at what a failed run leaves behind. An assignment
// replaces a variable's type along with its value, and one float operand makes an arithmetic
// result float. Integers wrap at 32 bits and divide toward zero, so -7 / 2 is -3, and a shift
// count of 33 works as 1. && and || yield 0 or 1 and skip a right side they don't need, even an
// undeclared name. Operands go left to right: (x = 4) + x is 8.
INSTANTIATE_TEST_SUITE_P(Expressions, ScriptValueTest,
    testing::Values(
        ValueCase{"r = 1 + 2 * 3;", "r", Int(7)},
        ValueCase{"r = (1 + 2) * 3;", "r", Int(9)},
        ValueCase{"r = 10 - 4 - 3;", "r", Int(3)},
        ValueCase{"r = 100 / 10 / 5;", "r", Int(2)},
        ValueCase{"a = b = 5; r = a * 10 + b;", "r", Int(55)},
        ValueCase{"x = 1.5; x = 2;", "x", Int(2)},
        ValueCase{"x = 1; x += 0.5;", "x", Float(1.5f)},
        ValueCase{"r = -7 / 2;", "r", Int(-3)},
        ValueCase{"r = -7 % 2;", "r", Int(-1)},
        ValueCase{"r = 7 % -2;", "r", Int(1)},
        ValueCase{"r = -8 >> 1;", "r", Int(-4)},
        ValueCase{"r = 1 << 33;", "r", Int(2)},
        ValueCase{"r = 0x7FFFFFFF + 1;", "r", Int(INT32_MIN)},
        ValueCase{"r = -2147483648 / -1;", "r", Int(INT32_MIN)},
        ValueCase{"r = -2147483648 % -1;", "r", Int(0)},
        ValueCase{"r = 7 / 2.0;", "r", Float(3.5f)},
        ValueCase{"r = 1.0 / 0;", "r", Float(std::numeric_limits<float>::infinity())},
        ValueCase{"r = 0 && undefinedname;", "r", Int(0)},
        ValueCase{"r = 1 || undefinedname;", "r", Int(1)},
        ValueCase{"r = 2 && 3.5;", "r", Int(1)},
        ValueCase{"r = 0.0 || 0;", "r", Int(0)},
        ValueCase{"x = -1;", "x", Int(-1)},
        ValueCase{"x= -1;", "x", Int(-1)},
        ValueCase{"a = 3; r = a * -1;", "r", Int(-3)},
        ValueCase{"a = 5; r = a - -1;", "r", Int(6)},
        ValueCase{"a = 0; b = 0; r = a ? 1 : b ? 2 : 3;", "r", Int(3)},
        ValueCase{"a = 1; r = a ? 1 : (b ? 2 : 3);", "r", Int(1)},
        ValueCase{"a = 1; b = 0; r = a ? b ? 1 : 2 : 3;", "r", Int(2)},
        ValueCase{"x = 5; r = x++;", "r", Int(5)},
        ValueCase{"x = 5; r = x++;", "x", Int(6)},
        ValueCase{"x = 5; r = ++x;", "r", Int(6)},
        ValueCase{"x = 5; r = x--;", "x", Int(4)},
        ValueCase{"x = 5; r = --x;", "r", Int(4)},
        ValueCase{"x = 0.5; x++;", "x", Float(1.5f)},
        ValueCase{"a = 1; b = 10; r = a++ + b;", "r", Int(11)},
        ValueCase{"a = 1; b = 10; r = a-- - b;", "r", Int(-9)},
        ValueCase{"r = (1, 2);", "r", Int(2)},
        ValueCase{"a = 1, b = 2; r = a + b;", "r", Int(3)},
        ValueCase{"r = 6 & 3 | 8 ^ 1;", "r", Int(11)},
        ValueCase{"r = 1 < 2;", "r", Int(1)},
        ValueCase{"r = -1 < 1;", "r", Int(1)},
        ValueCase{"r = 2.5 >= 2;", "r", Int(1)},
        ValueCase{"r = 3 <= 2;", "r", Int(0)},
        ValueCase{"r = 3 > 2 == 1;", "r", Int(1)},
        ValueCase{"r = 1 == 1.0;", "r", Int(1)},
        ValueCase{"r = 1 != 1;", "r", Int(0)},
        ValueCase{"r = 1 << 4 < 17;", "r", Int(1)},
        ValueCase{"r = !5;", "r", Int(0)},
        ValueCase{"r = !0.0;", "r", Int(1)},
        ValueCase{"r = ~0;", "r", Int(-1)},
        ValueCase{"x = 2.5; r = -x;", "r", Float(-2.5f)},
        ValueCase{"x = 3; r = +x;", "r", Int(3)},
        ValueCase{"r = - 5;", "r", Int(-5)},
        ValueCase{"x = 10; x -= 3;", "x", Int(7)},
        ValueCase{"x = 10; x *= 1.5;", "x", Float(15.0f)},
        ValueCase{"x = 10; x /= 4;", "x", Int(2)},
        ValueCase{"x = 10; x %= 4;", "x", Int(2)},
        ValueCase{"x = 12; x &= 10;", "x", Int(8)},
        ValueCase{"x = 12; x ^= 10;", "x", Int(6)},
        ValueCase{"x = 12; x |= 3;", "x", Int(15)},
        ValueCase{"x = 5; x <<= 2;", "x", Int(20)},
        ValueCase{"x = -8; x >>= 1;", "x", Int(-4)},
        ValueCase{"x = 1; r = (x = 4) + x;", "r", Int(8)},
        ValueCase{"x = 1; (x) = 3;", "x", Int(3)}));

// The @ marks where the error must be reported: "r = 1 @/ 0;" expects it at offset 6, on the
// slash. For a compound operator that is its '=', and for ~ the place after the operand. A minus
// straight after another operator isn't split off as a sign, so "x=-1" fails as a name while "x=
// -1" works. A bare conditional in the last part runs while the first condition is 0; with a = 1
// it needs the parentheses it has in the value rows. Division by zero is an error for integers
// only, as 1.0 / 0 gives infinity.
INSTANTIATE_TEST_SUITE_P(Expressions, ScriptErrorTest,
    testing::Values(
        ErrorCase{"@a += 1;", "undeclared identifier"},
        ErrorCase{"r = 7 @% 2.0;", "operator % requires integer values"},
        ErrorCase{"r = 1.0 @| 2;", "operator | requires integer values"},
        ErrorCase{"r = 1.0 @^ 2;", "operator ^ requires integer values"},
        ErrorCase{"r = 1 @& 2.0;", "operator & requires integer values"},
        ErrorCase{"r = 1 @<< 2.0;", "operators << and >> require integer values"},
        ErrorCase{"r = 1.5 @>> 2;", "operators << and >> require integer values"},
        ErrorCase{"x = 1.5; x %@= 2;", "operator %= requires integer values"},
        ErrorCase{"x = 1.5; x &@= 2;", "operator &= requires integer values"},
        ErrorCase{"x = 1.5; x ^@= 2;", "operator ^= requires integer values"},
        ErrorCase{"x = 1; x |@= 2.5;", "operator |= requires integer values"},
        ErrorCase{"x = 1.5; x <<@= 2;", "operator <<= requires integer values"},
        ErrorCase{"x = 1.5; x >>@= 2;", "operator >>= requires integer values"},
        ErrorCase{"r = 1 @/ 0;", "division by zero"},
        ErrorCase{"r = 1 @% 0;", "division by zero"},
        ErrorCase{"x = 5; x /@= 0;", "division by zero"},
        ErrorCase{"x = 5; x %@= 0;", "division by zero"},
        ErrorCase{"@x=-1;", "invalid variable name"},
        ErrorCase{"a = 3; r = @a*-1;", "invalid variable name"},
        ErrorCase{"a = 1; r = a ? @1 : b ? 2 : 3;", "syntax error"},
        ErrorCase{"5 @= 3;", "operator = requires lvalue on left side"},
        ErrorCase{"x = 1; x + 1 @= 3;", "operator = requires lvalue on left side"},
        ErrorCase{"r = @3++;", "operator ++ requires an lvalue"},
        ErrorCase{"r = @--pi;", "operator -- requires an lvalue"},
        ErrorCase{"r = @(1 + 2;", "syntax error"},
        ErrorCase{"r = 1 + 2@);", "unbalanced right parenthesis"},
        ErrorCase{"r = (@);", "expected a value"},
        ErrorCase{"r = 1 +@;", "expected a value"},
        ErrorCase{"r = ~1.5@;", "operator ~ requires an integer value"},
        ErrorCase{"r = 1 ?@ 2;", "operator ? without :"},
        ErrorCase{"r = @nosuchfunction (1) + 1;", "unknown function name"},
        ErrorCase{"r = getint (@a) + 1;", "undeclared identifier"}));

// The left name joins the variables only once the right side has a value. Compound assignment
// creates nothing, which is why a += 1 on a new name is an error in the rows above.
TEST_F(ScriptTest, AssignmentEvaluatesItsRightSideFirstAndCreatesOnlyPlainLeftNames) {
  EXPECT_FALSE(Run("fresh = missing;"));
  EXPECT_EQ(Variable("fresh"), nullptr);  // the right side failed before the left was created
  // The same form with a right side that works, to show that the null above comes from the failure
  // and not from how new names are looked up.
  ASSERT_TRUE(Run("made = 1;"));
  EXPECT_TRUE(HoldsValue(Variable("made"), Int(1)));
}

// A failed run is not rolled back, and its variables can still be looked up afterwards. A cheat
// that stops halfway has therefore done everything before the error.
TEST_F(ScriptTest, EffectsBeforeAnErrorStay) {
  // a++ yields 1 and leaves 2 in a; then 1 / 0 stops the run before the value reaches b. So a
  // keeps its 2 and b is never created.
  EXPECT_FALSE(Run("a = 1; b = a++ + 1 / 0;"));
  EXPECT_TRUE(HoldsValue(Variable("a"), Int(2)));
  EXPECT_EQ(Variable("b"), nullptr);
}

}  // namespace
