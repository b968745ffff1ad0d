// The stand-in game under the values a cheat or a scenario can write into
// its fields: infinities, NaN and huge numbers. The game's frame must stay
// bounded (a clock that catches up minute by minute, shapes as large as
// the world, all clipped to the screen) and every float it turns into an
// integer must be defined, which the sanitizer build checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "hostgame/game.h"
#include "console_fixture.h"
#include "game_fixture.h"

namespace {

constexpr uint32_t kGameBuffer = 0x04178000;
constexpr uint32_t kTimeScale = 0x08BB3B58;
constexpr uint32_t kClockHour = 0x08BB3B40;
constexpr uint32_t kClockMinute = 0x08BB3B41;
constexpr uint32_t kCameraDistance = 0x08BC86C0;
constexpr uint32_t kWorldObjectPool = 0x09900000;  // 96-byte records; slot 3 is a cone
constexpr uint32_t kObjectRecordSize = 96;
constexpr uint32_t kConeColour = 0xC08040;

uint32_t Pixel(int x, int y) { return sim::Peek32(kGameBuffer + static_cast<uint32_t>(x + 512 * y) * 4) & 0xFFFFFF; }

int ClockMinutes() { return sim::Peek8(hostgame::BuildAddress(kClockHour)) * 60 + sim::Peek8(hostgame::BuildAddress(kClockMinute)); }

using HostileValueTest = GameTest;

TEST_P(HostileValueTest, AHugeTimeScaleTurnsTheClockWithinTheFrameAndTheClockRunsOnAfterIt) {
  BootUntilPlayer();
  sim::PokeFloat(hostgame::BuildAddress(kTimeScale), 1e30f);
  sim::RunFrames(3);
  EXPECT_LT(sim::Peek8(hostgame::BuildAddress(kClockHour)), 24);
  EXPECT_LT(sim::Peek8(hostgame::BuildAddress(kClockMinute)), 60);
  sim::PokeFloat(hostgame::BuildAddress(kTimeScale), 1.0f);
  int before = ClockMinutes();
  sim::RunFrames(120);  // two seconds of game time: two clock minutes
  EXPECT_EQ((ClockMinutes() - before + 24 * 60) % (24 * 60), 2);
}

TEST_P(HostileValueTest, AnObjectWithAHugeRotationRowCoversTheScreenAndNoMore) {
  BootUntilPlayer();
  uint32_t cone = kWorldObjectPool + 3 * kObjectRecordSize;
  sim::PokeFloat(cone, 1e6f);       // the right row, which gives the drawn square its size
  sim::PokeFloat(cone + 4, 1e6f);
  sim::RunFrames(3);
  EXPECT_EQ(Pixel(0, 271), kConeColour);
  EXPECT_EQ(Pixel(479, 271), kConeColour);
  EXPECT_EQ(Pixel(0, 60), kConeColour);
}

// One extreme value in one field of the game, then a few frames: the game
// keeps running and its clock stays a time of day.
struct FieldCase {
  const char* name;
  bool player;      // address is an offset in the player's record
  uint32_t address; // or a build-1 address
  float value;
};

const FieldCase kFieldCases[] = {
    {"PlayerYInfinity", true, 0x34, INFINITY},
    {"PlayerYNaN", true, 0x34, NAN},
    {"PlayerXMinusInfinity", true, 0x30, -INFINITY},
    {"PlayerZHuge", true, 0x38, 1e30f},
    {"PlayerForwardHuge", true, 0x10, 1e30f},
    {"PlayerForwardNaN", true, 0x14, NAN},
    {"PlayerVelocityInfinity", true, 0x140, INFINITY},
    {"PlayerHealthNaN", true, 0x4E4, NAN},
    {"PlayerArmourInfinity", true, 0x4E8, INFINITY},
    {"TimeScaleInfinity", false, kTimeScale, INFINITY},
    {"TimeScaleNaN", false, kTimeScale, NAN},
    {"TimeScaleMinusHuge", false, kTimeScale, -1e30f},
    {"CameraDistanceNaN", false, kCameraDistance, NAN},
    {"CameraDistanceTiny", false, kCameraDistance, 1e-30f},
    {"MarkerXInfinity", false, 0x09A63428, INFINITY},
    {"ObjectRotationNaN", false, kWorldObjectPool + 3 * kObjectRecordSize, NAN},
    {"ObjectPositionHuge", false, kWorldObjectPool + 3 * kObjectRecordSize + 0x30, -1e30f},
};

// Build 1 only: the game's code is the same in both builds, and the tests
// above show that the bounds hold at build 2's addresses.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class ExtremeFieldTest : public ConsoleTest, public testing::WithParamInterface<FieldCase> {
 protected:
  void SetUp() override {
    plan.build = 1;
    ConsoleTest::SetUp();
    sim::RunFrames(static_cast<int>(hostgame::kPlayerAppearsFrame));
    ASSERT_NE(hostgame::PlayerAddress(), 0u);
  }
};

TEST_P(ExtremeFieldTest, TheGameRunsOnWithADefinedPicture) {
  const FieldCase& c = GetParam();
  uint32_t address = c.player ? hostgame::PlayerAddress() + c.address : hostgame::BuildAddress(c.address);
  sim::PokeFloat(address, c.value);
  sim::RunFrames(5);
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  EXPECT_EQ(sim::DisplayAddress(), kGameBuffer);
  EXPECT_LT(ClockMinutes(), 24 * 60);
}

std::string FieldCaseName(const testing::TestParamInfo<FieldCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BothBuilds, HostileValueTest, testing::Values(1, 2), BuildName);
INSTANTIATE_TEST_SUITE_P(EveryField, ExtremeFieldTest, testing::ValuesIn(kFieldCases), FieldCaseName);

}  // namespace
