// teleport, off, and placing and propagating world objects.
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/screen_text.h"
#include "core/font.h"
#include "game/address_translation.h"
#include "game/construction_mode.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "script/object_placement.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script/user_cheats.h"
#include "script_fixture.h"

namespace {

// Runs scripts that place, select, propagate and teleport, then reads simulated memory to see
// which bytes changed. The object tests share a fixture that points ObjectCursor at the start of
// the placed-object list, so that object() has a record to fill. For propagation a small pool of
// records is written at kPool; a script selects one, changes it and carries the change to its
// copies. Construction mode reaches the same result through object() itself. The teleport and off
// tests look at the request flags left in ScriptRun.
constexpr uint32_t kPool = 0x09900000;
// Bytes from one record to the next. The rotation rows start at 0, 16 and 32, the position at 48,
// and the id is stored at 86 and 88.
constexpr uint32_t kRecord = 96;

// These rows run on the plain script fixture, which does not set ObjectCursor. A record at
// 0x09FFFFC0 would end at 0x0A000020, past the limit of 0x0A000000, although its first byte is
// inside. A successful propagateobject() uses up the selection, so a second call needs a new
// selectobject().
const ErrorCase kObjectErrors[] = {
    // Before the first frame pass there is no placed-object list to write.
    {"@object(5, 0, 0, 0);", "address out of range"},
    {"object(@1.5, 0, 0, 0);", "expected an int"},
    {"selectobject(@1.0);", "expected an int"},
    {"selectobject(@0x08700000);", "pointer out of range"},
    {"selectobject(@0x0A000000);", "pointer out of range"},
    // The whole 96-byte record must lie in the pointer range.
    {"selectobject(@0x09FFFFC0);", "pointer out of range"},
    {"@propagateobject();", "selectobject(pointer) must be called first"},
    {"selectobject(0x09900000); propagateobject(); @propagateobject();", "selectobject(pointer) must be called first"},
    {"selectobject(0x09900000); x = 1; selectobject(@0x08000000);", "pointer out of range"},
};
INSTANTIATE_TEST_SUITE_P(Objects, ScriptErrorTest, testing::ValuesIn(kObjectErrors));

// A world object record: rotation rows with fourth words, position, id twice.
void WriteRecord(uint32_t at, const float rows[3][3], const float position[3], uint16_t id) {
  // The pattern fills the gaps between the fields, so a later write into one of them can be
  // recognised.
  for (uint32_t i = 0; i < kRecord; i += 4) sim::Poke32(at + i, 0xA5A5A5A5u);
  for (uint32_t row = 0; row < 3; ++row) {
    for (uint32_t k = 0; k < 3; ++k) sim::PokeFloat(at + row * 16 + k * 4, rows[row][k]);
  }
  for (uint32_t k = 0; k < 3; ++k) sim::PokeFloat(at + 48 + k * 4, position[k]);
  sim::Poke16(at + 86, id);
  sim::Poke16(at + 88, id);
}

// A quarter turn about z. Its 1 in the second element, byte offset 4, lets a test see that
// propagation keeps the rotation.
constexpr float kTurned[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
constexpr float kWhere[3] = {10, 20, 30};

class ObjectTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    BuildFont();  // the count of propagated copies is printed
    list = TranslateAddress(kPlacedObjectList);
    // Without a cursor object() stops with "address out of range", as the first error row shows.
    // The address is translated first, because the list's place depends on the game build.
    ObjectCursor = list;
  }
  float F(uint32_t address) { return sim::PeekFloat(address); }
  // The row of the placed record, read back.
  void ExpectRow(uint32_t record, int row, const float* expected) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(F(record + 16 * row + 4 * k), expected[k], 1e-6) << "row " << row << " element " << k;
    }
  }
  // The pool: a record, an identical copy at slot 20, another one at a
  // 16-byte step that is no multiple of 96, and an object elsewhere.
  void WritePool() {
    WriteRecord(kPool, kTurned, kWhere, 442);
    WriteRecord(kPool + 20 * kRecord, kTurned, kWhere, 442);
    sim::Poke32(kPool + 20 * kRecord + 12, 0x12345678);  // a fourth word is not compared
    WriteRecord(kPool + 0x1010, kTurned, kWhere, 442);
    // A difference in x alone, 11 against 10, must be enough to keep this record from counting as
    // a copy.
    const float elsewhere[3] = {11, 20, 30};
    WriteRecord(kPool + 3 * kRecord, kTurned, elsewhere, 442);
  }
  uint32_t list = 0;
};

TEST_F(ObjectTest, MovetoMoveAndObjectPlaceObjectFiveWithTheIdentityRotation) {
  for (uint32_t i = 0; i < kRecord; ++i) sim::Poke8(list + i, 0xAA);
  ASSERT_TRUE(Run("moveto(1,2,3); move(1,1,1); object(5, 0, 0, 0);")) << ScriptErrorText;

  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int row = 0; row < 3; ++row) ExpectRow(list, row, identity[row]);
  // The call site's offsets: 2^-25 per character of the text in x, and
  // 2^-16 per character modulo 256 in y.
  const uint32_t site = static_cast<uint32_t>(std::strstr(CheatText, "object(") - CheatText);
  // The position is (1,2,3) + (1,1,1) = (2,3,4) before the offsets. A call 41 characters into the
  // text would add 41 / 2^25, about 0.0000012, to x and 41 / 65536, about 0.0006, to y. The sum is
  // formed in double and rounded to float once, so the comparison can be exact.
  EXPECT_EQ(F(list + 48), static_cast<float>(2.0 + static_cast<float>(site) * std::ldexp(1.0, -25)));
  EXPECT_EQ(F(list + 52), static_cast<float>(3.0 + static_cast<float>(site % 256) * std::ldexp(1.0, -16)));
  EXPECT_EQ(F(list + 56), 4.0f);
  EXPECT_NEAR(F(list + 48), 2.0f, 1e-3);
  EXPECT_NEAR(F(list + 52), 3.0f, 1e-2);
  EXPECT_EQ(sim::Peek16(list + 86), 5);
  EXPECT_EQ(sim::Peek16(list + 88), 5);
  // These are bytes in the gaps: the fourth word of each row, the stretch from 60 to 85 between
  // position and id, and the six bytes after the second id.
  for (uint32_t i : {12u, 15u, 28u, 31u, 44u, 47u, 60u, 85u, 90u, 95u}) {
    EXPECT_EQ(sim::Peek8(list + i), 0xAA) << "byte " << i << " is not the record's to write";
  }
  EXPECT_EQ(ObjectCursor, list + kRecord);
}

TEST_F(ObjectTest, EachCallFillsTheNextRecord) {
  ASSERT_TRUE(Run("object(1, 0, 0, 0); object(2, 0, 0, 0);")) << ScriptErrorText;
  EXPECT_EQ(sim::Peek16(list + 86), 1);
  EXPECT_EQ(sim::Peek16(list + kRecord + 86), 2);
  EXPECT_EQ(ObjectCursor, list + 2 * kRecord);
}

struct RotationCase {
  const char* call;
  float rows[3][3];
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.call; }

class ObjectRotationTest : public ObjectTest, public testing::WithParamInterface<RotationCase> {};

// The rows are the unit vectors rotated by 360 - rx about x, ry about y and
// 360 - rz about z.
TEST_P(ObjectRotationTest, RowsAreTheRotatedAxes) {
  ASSERT_TRUE(Run(GetParam().call)) << ScriptErrorText;
  for (int row = 0; row < 3; ++row) ExpectRow(list, row, GetParam().rows[row]);
}

// With rz = 90 the x axis turns by 360 - 90 = 270 degrees about z and becomes (0, -1, 0), the
// first row of the last case.
INSTANTIATE_TEST_SUITE_P(Objects, ObjectRotationTest,
                         testing::Values(RotationCase{"object(1, 90, 0, 0);", {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
                                         RotationCase{"object(1, 0, 90, 0);", {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
                                         RotationCase{"object(1, 0, 0, 90);", {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}));

TEST_F(ObjectTest, PropagationCarriesTheChangeToEveryIdenticalCopy) {
  WritePool();
  // The selection has to come before the change, since the copies are recognised by the record's
  // old contents. 0x09900030 is kPool + 48, so the two floats replace x and y while z stays 30.
  ASSERT_TRUE(Run("selectobject(0x09900000); setfloat(0x09900030, 100.0, 200.0); propagateobject();"))
      << ScriptErrorText;
  for (uint32_t copy : {kPool + 20 * kRecord, kPool + 0x1010}) {
    EXPECT_EQ(F(copy + 48), 100.0f);
    EXPECT_EQ(F(copy + 52), 200.0f);
    EXPECT_EQ(F(copy + 56), 30.0f);
    EXPECT_EQ(F(copy + 4), 1.0f);
    EXPECT_EQ(sim::Peek32(copy + 60), 0xA5A5A5A5u) << "words past the position are not written";
  }
  EXPECT_EQ(sim::Peek32(kPool + 20 * kRecord + 12), 0x12345678u);
  EXPECT_EQ(F(kPool + 3 * kRecord + 48), 11.0f) << "a record that differs is no copy";
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  // The printed count is 2, for slot 20 and the copy at 0x1010; the selected record is not
  // counted.
  EXPECT_EQ(std::string(screen.lines[10].text).substr(55), " 2");
}

// The walk reads at least a word of every 64 bytes of the 1.5 MiB pool, and
// the run is charged for it.
TEST_F(ObjectTest, APropagationIsChargedForThePoolItWalks) {
  WritePool();
  ASSERT_TRUE(Run("selectobject(0x09900000); setfloat(0x09900030, 100.0); propagateobject();")) << ScriptErrorText;
  EXPECT_GE(ScriptRun.steps, static_cast<int32_t>(0x180000 / 64 / kPoolWordsPerStep));
}

TEST_F(ObjectTest, APropagationGoesNoFurtherThanItsWordLimit) {
  WritePool();
  ObjectRecord old, changed;
  ReadObjectRecord(kPool, old);
  changed = old;
  const float moved = 100.0f;
  std::memcpy(&changed.words[12], &moved, 4);

  const Propagation none = PropagateObject(old, changed, 0x180000 / 64 - 1);
  EXPECT_FALSE(none.finished);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(F(kPool + 20 * kRecord + 48), 10.0f) << "a limit too small for a walk changes nothing";

  const Propagation whole = PropagateObject(old, changed, 0xFFFFFFFFu);
  EXPECT_TRUE(whole.finished);
  EXPECT_EQ(whole.count, 3);  // the record itself and its two copies
  EXPECT_GE(whole.words, 0x180000u / 64);
  for (uint32_t copy : {kPool, kPool + 20 * kRecord, kPool + 0x1010}) EXPECT_EQ(F(copy + 48), 100.0f);

  // The same walk again, one word short: it stops before its end.
  WritePool();
  const Propagation cut = PropagateObject(old, changed, whole.words - 1);
  EXPECT_FALSE(cut.finished);
  EXPECT_LE(cut.words, whole.words - 1);
}

TEST_F(ObjectTest, PropagationWithoutAChangeDoesNothing) {
  WritePool();
  ASSERT_TRUE(Run("selectobject(0x09900000); propagateobject();")) << ScriptErrorText;
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  EXPECT_STREQ(screen.lines[10].text, "");
  EXPECT_EQ(sim::Peek32(kPool + 20 * kRecord + 12), 0x12345678u);
}

struct ConstructionCase {
  const char* name;
  bool active;
  int cursor;  // offset of construction mode's write cursor in the text, -1 for none
  bool propagates;
};

void PrintTo(const ConstructionCase& c, std::ostream* os) { *os << c.name; }

class ConstructionPropagationTest : public ObjectTest, public testing::WithParamInterface<ConstructionCase> {};

// While construction mode is active, object() calls at or after its write
// cursor move the world objects that equal the record they overwrite.
TEST_P(ConstructionPropagationTest, MovesTheCopiesOfTheOverwrittenRecord) {
  WritePool();
  // The list record that object() will overwrite now equals the pool records, so they are its
  // copies. This time kPool is itself one of them and has to move too.
  for (uint32_t i = 0; i < kRecord; i += 4) sim::Poke32(list + i, sim::Peek32(kPool + i));
  ASSERT_TRUE(LoadCheatFile("#cheat New Construction\r\nmoveto(5,6,7);  object(0x01BA,0,0,0);\r\n"));
  ConstructionActive = GetParam().active;
  // Set after loading, because the cursor points into the loaded text. The object() call starts 41
  // characters into the file, so cursor 0 lies before it and cursor 200 after it.
  ConstructionWriteCursor = GetParam().cursor < 0 ? nullptr : CheatText + GetParam().cursor;
  ASSERT_TRUE(RunCheat(0)) << ScriptErrorText;
  ConstructionActive = false;
  // Height is compared because object() adds call-site offsets to x and y but not to z, so an
  // exact 7 is expected.
  const bool moved = F(kPool + 20 * kRecord + 56) == 7.0f;
  EXPECT_EQ(moved, GetParam().propagates);
  EXPECT_EQ(F(kPool + 56) == 7.0f, GetParam().propagates);
}

INSTANTIATE_TEST_SUITE_P(Objects, ConstructionPropagationTest,
                         testing::Values(ConstructionCase{"CursorBeforeTheCall", true, 0, true},
                                         ConstructionCase{"NoCursor", true, -1, false},
                                         ConstructionCase{"CursorAfterTheCall", true, 200, false},
                                         ConstructionCase{"ModeOff", false, 0, false}),
                         [](const testing::TestParamInfo<ConstructionCase>& info) { return info.param.name; });

TEST_F(ScriptTest, AFailedSelectionForgetsThePreviousOne) {
  ASSERT_TRUE(Run("selectobject(0x09900000);")) << ScriptErrorText;
  // The address is below the accepted range. The failed call must also drop the valid selection
  // made before it, or propagateobject() would still have a record to work on.
  EXPECT_FALSE(Run("selectobject(0x08000000);"));
  EXPECT_FALSE(Run("propagateobject();"));
  EXPECT_TRUE(ReportsErrorAt("propagateobject();", "selectobject(pointer) must be called first", 0));
}

constexpr uint32_t kPlayer = 0x09AB2C40;

TEST_F(ScriptTest, TeleportMovesThePlayerAndAsksToSwitchOffAndClose) {
  GameRefs.PlayerObject = kPlayer;
  ASSERT_TRUE(Run("teleport(10, 20.5, 30);")) << ScriptErrorText;
  EXPECT_EQ(sim::PeekFloat(kPlayer + kPositionX), 10.0f);
  EXPECT_EQ(sim::PeekFloat(kPlayer + kPositionY), 20.5f);
  EXPECT_EQ(sim::PeekFloat(kPlayer + kPositionZ), 30.0f);
  EXPECT_TRUE(ScriptRun.switchOffRequest);
  EXPECT_TRUE(ScriptRun.closeMenuRequest);
}

TEST_F(ScriptTest, TeleportAfterPcarOnFootDoesNothing) {
  GameRefs.PlayerObject = kPlayer;
  // PlayerCar is not set, so pcar gives 0 and marks the statement. The whole call is then skipped,
  // including both requests, and y keeps its 0.
  ASSERT_TRUE(Run("teleport(pcar, 20, 30);")) << ScriptErrorText;
  EXPECT_EQ(sim::PeekFloat(kPlayer + kPositionY), 0.0f);
  EXPECT_FALSE(ScriptRun.switchOffRequest);
  EXPECT_FALSE(ScriptRun.closeMenuRequest);
}

TEST_F(ScriptTest, OffAsksToSwitchOffOnly) {
  ASSERT_TRUE(Run("off();")) << ScriptErrorText;
  EXPECT_TRUE(ScriptRun.switchOffRequest);
  EXPECT_FALSE(ScriptRun.closeMenuRequest);
}

}  // namespace
