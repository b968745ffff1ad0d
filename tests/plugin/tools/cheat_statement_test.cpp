// The statement the cheat maker writes, built from an address, a value, the
// type and the two objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tools/cheat_statement.h"

namespace {

// Checks the text and the returned length of BuildCheatStatement, one table row at a time. A row
// supplies the address, value, type and car base, while the player base stays at kPlayer. The rows
// sit on the edges of the choice between pplayer, pcar and an absolute address.
constexpr uint32_t kPlayer = 0x09AB2C40;
constexpr uint32_t kCar = 0x09AB3000;  // overlaps the player's first 0x1800 bytes
constexpr uint32_t kFarCar = 0x09AC0700;

// The value is a whole number even for kFloatType, a car of 0 leaves only the player to be
// relative to, and the expected statement includes its CR LF.
struct StatementCase {
  const char* name;
  uint32_t address;
  int32_t value;
  ValueType type;
  uint32_t car;
  const char* statement;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

class CheatStatement : public testing::TestWithParam<StatementCase> {};

TEST_P(CheatStatement, IsWrittenAsTheScriptReadsIt) {
  const StatementCase& c = GetParam();
  char text[kCheatStatementSize];
  const int length = BuildCheatStatement(text, c.address, c.value, c.type, kPlayer, c.car);
  EXPECT_EQ(std::string(text), c.statement);
  // The length counts the CR LF but not the terminating zero: 46 for the longest row, which takes
  // 47 bytes of the buffer.
  EXPECT_EQ(length, static_cast<int>(std::string(c.statement).size()));
}

// Offsets 0 to 0x17FF are written relative, 0x1800 is not. Where both objects reach, the player
// wins: kCar + 0x10 is also kPlayer + 0x3D0. kCar + 0x1600 is kPlayer + 0x19C0, beyond the
// player's reach, so it becomes pcar.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheatStatement,
    testing::Values(
        StatementCase{"AbsoluteChar", 0x09000000, -1, kCharType, 0, "setchar(0x09000000, -1);\r\n"},
        StatementCase{"AbsoluteShort", 0x08BDE5FA, 300, kShortType, 0, "setshort(0x08BDE5FA, 300);\r\n"},
        StatementCase{"PlayerHealth", kPlayer + 0x4E4, 100, kIntType, 0, "setint(pplayer + 0x000004E4, 100);\r\n"},
        StatementCase{"FloatValueStaysInteger", kPlayer + 0x4E8, 50, kFloatType, 0,
                      "setfloat(pplayer + 0x000004E8, 50);\r\n"},
        StatementCase{"PlayerStart", kPlayer, 1, kIntType, 0, "setint(pplayer + 0x00000000, 1);\r\n"},
        StatementCase{"PlayerLastRelative", kPlayer + 0x17FF, 1, kCharType, 0, "setchar(pplayer + 0x000017FF, 1);\r\n"},
        StatementCase{"PlayerPastReachIsAbsolute", kPlayer + 0x1800, 1, kCharType, 0, "setchar(0x09AB4440, 1);\r\n"},
        StatementCase{"BelowPlayerIsAbsolute", kPlayer - 1, 1, kCharType, 0, "setchar(0x09AB2C3F, 1);\r\n"},
        StatementCase{"InsideBothIsPlayer", kCar + 0x10, 7, kIntType, kCar, "setint(pplayer + 0x000003D0, 7);\r\n"},
        StatementCase{"InsideCarOnly", kCar + 0x1600, 7, kIntType, kCar, "setint(pcar + 0x00001600, 7);\r\n"},
        StatementCase{"CarLastRelative", kFarCar + 0x17FF, 2, kCharType, kFarCar, "setchar(pcar + 0x000017FF, 2);\r\n"},
        StatementCase{"CarPastReachIsAbsolute", kFarCar + 0x1800, 2, kCharType, kFarCar, "setchar(0x09AC1F00, 2);\r\n"},
        StatementCase{"OnFootNearTheLastCarIsAbsolute", kFarCar + 0x27C, 9, kFloatType, 0,
                      "setfloat(0x09AC097C, 9);\r\n"},
        StatementCase{"LongestStatement", kPlayer + 0x17FE, INT32_MIN, kShortType, 0,
                      "setshort(pplayer + 0x000017FE, -2147483648);\r\n"}),
    [](const testing::TestParamInfo<StatementCase>& info) { return std::string(info.param.name); });

}  // namespace
