// Build-2 address translation: every row bound of the table, the round trip,
// and the fixed data table translated exactly once however often the game is
// attached.
#include "game/address_translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "game/game_addresses.h"
#include "game/game_refs.h"
#include "game/game_version.h"

namespace {

// Each row's last build-1 address and the offset build 2 adds up to it.
struct Row {
  uint32_t upperBound;
  int32_t offset;
};
constexpr Row kRows[] = {
    {0x08934854, 0},     {0x08936F58, -0xD4}, {0x089C6D00, 0x338}, {0x08AC304C, 0x394},
    {0x08B73EFC, 0x3E0}, {0x08B82F00, 0x3C0}, {0x08B8A648, 0x3D0}, {0x08BB1974, 0x3C0},
    {0x08BB93E0, 0x3E0}, {0x08BB9850, 0x3C0}, {0x08BB9DB4, 0x3B4}, {0x08E8AB40, 0x3C0},
    {0x0995E4B0, 0x300}, {0x09A26E00, 0x340},
};

class AddressTranslation : public testing::Test {
 protected:
  void SetUp() override { InitGameMap(); }
  void TearDown() override { InitGameMap(); }
};

TEST_F(AddressTranslation, EveryBoundTakesItsRowAndTheNextAddressTheNextRow) {
  GameVersion = 2;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    uint32_t bound = kRows[i].upperBound;
    int32_t next = i + 1 < std::size(kRows) ? kRows[i + 1].offset : 0;
    EXPECT_EQ(TranslateAddress(bound), bound + static_cast<uint32_t>(kRows[i].offset)) << std::hex << bound;
    EXPECT_EQ(TranslateAddress(bound + 1), bound + 1 + static_cast<uint32_t>(next)) << std::hex << bound + 1;
  }
  // The compares are unsigned: the ends of the address space are untouched.
  EXPECT_EQ(TranslateAddress(0), 0u);
  EXPECT_EQ(TranslateAddress(0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(TranslateAddress(0x80000000), 0x80000000u);
}

TEST_F(AddressTranslation, GivesTheKnownBuild2Addresses) {
  GameVersion = 2;
  EXPECT_EQ(TranslateAddress(0x08BB3B58), 0x08BB3F38u);
  EXPECT_EQ(TranslateAddress(0x08989AE4), 0x08989E1Cu);
  EXPECT_EQ(TranslateAddress(0x09A63428), 0x09A63428u);  // the map marker does not move
}

TEST_F(AddressTranslation, Build1IsTheIdentityBothWays) {
  GameVersion = 1;
  for (const Row& row : kRows) {
    EXPECT_EQ(TranslateAddress(row.upperBound), row.upperBound);
    EXPECT_EQ(UntranslateAddress(row.upperBound), row.upperBound);
  }
}

// Untranslating looks the build-2 address up as if it were a build-1 one, so
// it is exact while the translated address stays in the same row.
TEST_F(AddressTranslation, UntranslateReturnsTheBuild1AddressInsideARow) {
  GameVersion = 2;
  uint32_t lower = 0;
  for (const Row& row : kRows) {
    // The end of the row that the offset moves away from.
    uint32_t address = row.offset >= 0 ? lower : row.upperBound;
    uint32_t translated = TranslateAddress(address);
    ASSERT_TRUE(translated >= lower && translated <= row.upperBound) << std::hex << address;
    EXPECT_EQ(UntranslateAddress(translated), address) << std::hex << address;
    lower = row.upperBound + 1;
  }
  // Across a row boundary it is not: the first addresses of the second row
  // move down into the first row, whose offset is 0.
  EXPECT_EQ(TranslateAddress(0x08934900), 0x0893482Cu);
  EXPECT_EQ(UntranslateAddress(0x0893482C), 0x0893482Cu);
}

TEST_F(AddressTranslation, GameAddressesAreTranslatedOnceAcrossReattaches) {
  GameVersion = 2;
  TranslateGameAddresses();
  TranslateGameAddresses();
  EXPECT_EQ(GameAddresses[kTimeScaleAddress], 0x08BB3F38u);
  EXPECT_EQ(GameAddresses[kRhinoSpawnModelAddress], 0x08989E1Cu);
  EXPECT_EQ(GameAddresses[kHudShownAddress], 0x09A63418u);
}

TEST_F(AddressTranslation, GameAddressesStayBuild1InBuild1) {
  GameVersion = 1;
  TranslateGameAddresses();
  TranslateGameAddresses();
  EXPECT_EQ(GameAddresses[kTimeScaleAddress], 0x08BB3B58u);
  EXPECT_EQ(GameAddresses[kWantedLevelAddress], 0x08E93648u);
}

}  // namespace
