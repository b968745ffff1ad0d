// The game's memory as the plug-in finds it: every address the plug-in
// touches holds the game's value at the running build's place, which the
// plug-in's own translation gives, and a build-2 plug-in that forgot to
// translate would read something else.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "game/address_translation.h"
#include "hostgame/game.h"
#include "game/game_version.h"
#include "game_fixture.h"

namespace {

enum class Kind { U8, U16, U32, Low16, Float };

struct Expected {
  const char* what;
  uint32_t build1;  // the address as the plug-in writes it
  Kind kind;
  // A double holds every 32-bit integer and every float exactly, so one field serves all kinds and
  // the comparison needs no tolerance.
  double value;
};

constexpr Expected kGameMemory[] = {
    {"Rhino spawn model", 0x08989AE4, Kind::U16, 246},
    {"Trashmaster spawn model", 0x08989B00, Kind::U16, 241},
    {"maximum health", 0x08BDE600, Kind::U8, 100},
    {"maximum armour", 0x08BDE601, Kind::U8, 100},
    {"frame step", 0x08BB3B5C, Kind::Float, 100.0f / 59.94f},
    {"time scale", 0x08BB3B58, Kind::Float, 1.0},
    {"clock hour", 0x08BB3B40, Kind::U8, 10},
    {"clock minute", 0x08BB3B41, Kind::U8, 30},
    {"camera distance", 0x08BC86C0, Kind::Float, 5.0},
    {"display state A", 0x09A63418, Kind::U8, 1},
    {"gravity, upper half", 0x08A67690, Kind::Low16, 0x3C03},
    {"gravity, lower half", 0x08A67694, Kind::Low16, 0x126F},
    {"bike site 1", 0x08A654D4, Kind::U32, 0x8E020264},
    {"bike site 2", 0x088EFE8C, Kind::U32, 0x8E020264},
    {"bike site 3", 0x08A5B588, Kind::U32, 0x8E020264},
    {"bike site 4", 0x088A826C, Kind::U32, 0x8E020264},
    {"model table, first record's id", 0x09386A4C + 16, Kind::U16, 170},
    {"model table, record of 246's id", 0x09386A4C + (246 - 170) * 28 + 16, Kind::U16, 246},
};

double ReadAs(Kind kind, uint32_t address) {
  switch (kind) {
    case Kind::U8: return sim::Peek8(address);
    case Kind::U16: return sim::Peek16(address);
    case Kind::U32: return sim::Peek32(address);
    // Only the instruction's immediate is compared, without its opcode and registers. The two
    // gravity halves, 0x3C03 and 0x126F, join to 0x3C03126F, which is the float 0.008.
    case Kind::Low16: return sim::Peek32(address) & 0xFFFF;
    case Kind::Float: return sim::PeekFloat(address);
  }
  return 0;
}

class GameMemoryTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameVersion = Build();  // the plug-in's translation follows the running build
  }
  void TearDown() override {
    // The version is a global, so it is put back before the next test can translate by this build.
    GameVersion = 0;
    GameTest::TearDown();
  }
};

TEST_P(GameMemoryTest, EveryAddressHoldsTheGamesValueWhereThePluginLooks) {
  BootUntilPlayer();
  for (const Expected& e : kGameMemory) {
    uint32_t place = TranslateAddress(e.build1);
    EXPECT_EQ(ReadAs(e.kind, place), e.value) << e.what << " at 0x" << std::hex << place;
    // Only a moved address gets this check; where translation changes nothing, it would contradict
    // the one above.
    if (place != e.build1) {
      EXPECT_NE(ReadAs(e.kind, e.build1), e.value) << e.what << ": the untranslated place must not hold it";
    }
  }
  char first[16], bulwark[16];
  for (uint32_t i = 0; i < 16; ++i) {
    first[i] = static_cast<char>(sim::Peek8(TranslateAddress(0x09386A4C) + i));
    // Records are 28 bytes long and their ids run on from 170, so model 246 is record 76, 2128
    // bytes into the table.
    bulwark[i] = static_cast<char>(sim::Peek8(TranslateAddress(0x09386A4C) + (246 - 170) * 28 + i));
  }
  EXPECT_STREQ(first, "PARLOUR");
  EXPECT_STREQ(bulwark, "BULWARK");
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(sim::Peek8(TranslateAddress(0x08BDE6B9) + i), 0) << "cheat sequence";
  EXPECT_EQ(sim::Peek8(TranslateAddress(0x09A63413)), 0) << "display state B";
  EXPECT_NE(sim::Peek32(TranslateAddress(0x08B5E354)), 0u) << "the district word";
  EXPECT_EQ(sim::Peek32(0x09A63428), 0u) << "no map marker at boot";
}

TEST_P(GameMemoryTest, TheGamesShiftTableAgreesWithThePluginsAtEveryBound) {
  const uint32_t bounds[] = {0x08934854, 0x08936F58, 0x089C6D00, 0x08AC304C, 0x08B73EFC,
                             0x08B82F00, 0x08B8A648, 0x08BB1974, 0x08BB93E0, 0x08BB9850,
                             0x08BB9DB4, 0x08E8AB40, 0x0995E4B0, 0x09A26E00};
  for (uint32_t bound : bounds) {
    // Testing just below, on and just above a bound tells < from <= and catches a bound that is
    // off by one.
    for (uint32_t a : {bound - 1, bound, bound + 1}) {
      EXPECT_EQ(hostgame::BuildAddress(a), TranslateAddress(a)) << std::hex << a;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, GameMemoryTest, testing::Values(1, 2), BuildName);

// The two places the host game's documentation gives for build 2, taken as
// they stand rather than through any table.
using Build2MemoryTest = GameTest;

// Against build 1 the time scale has moved by 0x3E0 and the model word by 0x338, so one common
// shift could not satisfy both lines.
TEST_P(Build2MemoryTest, TimeScaleAndRhinoModelSitWhereBuild2KeepsThem) {
  EXPECT_EQ(sim::PeekFloat(0x08BB3F38), 1.0f);
  EXPECT_EQ(sim::Peek16(0x08989E1C), 246);
}

INSTANTIATE_TEST_SUITE_P(OnlyBuild2, Build2MemoryTest, testing::Values(2), BuildName);

}  // namespace
