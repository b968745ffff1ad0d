// The get and set functions and sethex: range bounds, alignment, sign,
// several values per call, conversions, and the player on foot.
#include "console/console.h"
#include "game/game_refs.h"
#include "script/script_error.h"
#include "script_fixture.h"

namespace {

const ValueCase kMemoryValues[] = {
    // The first and last words of script memory.
    {"setint(0x08400000, 77); x = getint(0x08400000);", "x", Int(77)},
    {"setint(0x09FFFFFC, -5); x = getint(0x09FFFFFC);", "x", Int(-5)},
    {"setchar(0x09FFFFFF, 9); x = getchar(0x09FFFFFF);", "x", Int(9)},
    // Bytes and halfwords come back signed.
    {"setchar(0x09000001, 0xF0); x = getchar(0x09000001);", "x", Int(-16)},
    {"setbyte(0x09000003, 0x7F); x = getbyte(0x09000003);", "x", Int(127)},
    {"setshort(0x09000002, 0xFFFF); x = getshort(0x09000002);", "x", Int(-1)},
    // Only the low bits of each value are stored.
    {"setint(0x09000000, 0); setchar(0x09000000, 0x1FF); x = getint(0x09000000);", "x", Int(0xFF)},
    // Several values go to consecutive elements.
    {"setint(0x09000000, 1, 2, 3); x = getint(0x09000008);", "x", Int(3)},
    {"setint(0x09000000, 1, 2, 3); x = getint(0x09000004);", "x", Int(2)},
    {"setshort(0x09000000, 0x1111, 0x2222); x = getint(0x09000000);", "x", Int(0x22221111)},
    {"setchar(0x09000000, 1, 2, 3, 4); x = getint(0x09000000);", "x", Int(0x04030201)},
    {"setfloat(0x09000000, 1, 2.5); x = getfloat(0x09000004);", "x", Float(2.5f)},
    // Each value is stored before the next one is evaluated.
    {"setint(0x09000000, 7, getint(0x09000000) + 1); x = getint(0x09000004);", "x", Int(8)},
    // Conversions to the element's type.
    {"setfloat(0x09000000, 1); x = getfloat(0x09000000);", "x", Float(1.0f)},
    {"setfloat(0x09000000, 1); x = getint(0x09000000);", "x", Int(0x3F800000)},
    {"setint(0x09000000, 1.9); x = getint(0x09000000);", "x", Int(1)},
    {"setint(0x09000000, -1.9); x = getint(0x09000000);", "x", Int(-1)},
    // The byte list of sethex in its forms.
    {"setint(0x09000000, 0); sethex(0x09000000, \"0A 0B 0C\"); x = getint(0x09000000);", "x", Int(0x0C0B0A)},
    {"setint(0x09000000, 0); sethex(0x09000000, 0A, 0B, 0C); x = getint(0x09000000);", "x", Int(0x0C0B0A)},
    {"setint(0x09000000, 0); sethex(0x09000000, 0x0A 0x0B); x = getint(0x09000000);", "x", Int(0x0B0A)},
    {"setint(0x09000000, 0); sethex(0x09000000, \"DE AD\"); x = getint(0x09000000);", "x", Int(0xADDE)},
    {"setint(0x09000000, 0); sethex(0x09000001, \"ff\"); x = getint(0x09000000);", "x", Int(0xFF00)},
    {"setint(0x09000000, 5); sethex(0x09000000, ); x = getint(0x09000000);", "x", Int(5)},
    // On foot pcar is 0: reads give 0, writes and their checks are skipped,
    // and the arguments are still evaluated.
    {"x = getint(pcar + 0x10);", "x", Int(0)},
    {"setint(pcar + 0x10, 5); x = 1;", "x", Int(1)},
    {"setint(pcar + 1, 5); x = 1;", "x", Int(1)},
    {"x = 1; setint(pcar + 0x10, x = 2);", "x", Int(2)},
    {"sethex(pcar + 0x10, 01 02); x = 1;", "x", Int(1)},
    // pcar later in the statement also stops the writes after it.
    {"setint(0x09000000, 4); setint(0x09000000, pcar + 9); x = getint(0x09000000);", "x", Int(4)},
    // The rule lasts for one statement only.
    {"y = pcar; setint(0x09000000, 6); x = getint(0x09000000);", "x", Int(6)},
};
INSTANTIATE_TEST_SUITE_P(Memory, ScriptValueTest, testing::ValuesIn(kMemoryValues));

const ErrorCase kMemoryErrors[] = {
    {"x = getint(@0x083FFFFC);", "address out of range"},
    {"x = getint(@0x0A000000);", "address out of range"},
    {"x = getchar(@-1);", "address out of range"},
    {"setint(@0x083FFFFC, 1);", "address out of range"},
    {"x = getint(@1.5);", "address required"},
    {"setfloat(@0x09000000 + 0.0, 1);", "address required"},
    {"x = getshort(@0x09000001);", "alignment error"},
    {"x = getint(@0x09000002);", "alignment error"},
    {"x = getfloat(@0x09000001);", "alignment error"},
    {"setshort(@0x09000001, 1);", "alignment error"},
    {"setint(@0x09000006, 1);", "alignment error"},
    // The elements after the first must stay in script memory too.
    {"setint(0x09FFFFF8, 1, 2, @3);", "address out of range"},
    {"setchar(0x09FFFFFF, 1, @2);", "address out of range"},
    {"sethex(0x09FFFFFE, 01 02 @03);", "address out of range"},
    {"sethex(0x09000000, \"@DEAD\");", "sethex: byte value too large"},
    {"sethex(0x09000000, @0A0B);", "sethex: byte value too large"},
    {"sethex(0x09000000, 01 @100);", "sethex: byte value too large"},
    {"sethex(0x09000000, 0A0@G);", "sethex: non-hex digit in byte value"},
    // The prefix is a lower-case x only.
    {"sethex(0x09000000, 0@X0A);", "sethex: non-hex digit in byte value"},
    {"sethex(@1.0, 01);", "address required"},
};
INSTANTIATE_TEST_SUITE_P(Memory, ScriptErrorTest, testing::ValuesIn(kMemoryErrors));

// In a vehicle pcar is the vehicle's address and the same statement writes.
TEST_F(ScriptTest, PcarInAVehicleWritesTheVehicle) {
  constexpr uint32_t kVehicle = 0x09AC0000;
  GameRefs.PlayerCar = kVehicle;
  ASSERT_TRUE(Run("setint(pcar + 0x10, 5);")) << ScriptErrorText;
  EXPECT_EQ(sim::Peek32(kVehicle + 0x10), 5u);
}

TEST_F(ScriptTest, StoresBeforeAnErrorStay) {
  EXPECT_FALSE(Run("setint(0x09FFFFF8, 1, 2, 3);"));
  EXPECT_EQ(sim::Peek32(0x09FFFFF8), 1u);
  EXPECT_EQ(sim::Peek32(0x09FFFFFC), 2u);
  EXPECT_FALSE(sim::Faulted());
}

}  // namespace
