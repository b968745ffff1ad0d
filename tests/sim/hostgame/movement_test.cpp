// The world of the stand-in game: the player walks with the pad and the
// stick, gets in and out of vehicles and drives; things fall by the gravity
// the game's own instructions load; vehicles land upside down, burn and
// explode; the two cheat sequences spawn their vehicles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "core/console_memory.h"
#include "hostgame/game.h"
#include "game_fixture.h"

namespace {

constexpr uint32_t kPosition = 0x30, kForward = 0x10, kUpZ = 0x28, kVelocity = 0x140;
constexpr uint32_t kVehicleHealth = 0x27C, kVehicleModel = 0x58;
constexpr uint32_t kRight = 0x20, kLeft = 0x80, kUp = 0x10, kTriangle = 0x1000, kCross = 0x4000;

float X(uint32_t object) { return sim::PeekFloat(object + kPosition); }
float Y(uint32_t object) { return sim::PeekFloat(object + kPosition + 4); }
float Z(uint32_t object) { return sim::PeekFloat(object + kPosition + 8); }

// Asks the game's own routine, at its address in the given build, which vehicle the player is in.
// It gives 0 on foot, and the tests compare it with the host's answer.
uint32_t VehicleGetter(int build) {
  return CallGameRoutine(build == 1 ? 0x089602C8 : 0x08960600, hostgame::GameGlobalPointerValue());
}

using MovementTest = GameTest;

struct Walk {
  const char* what;
  uint32_t buttons;
  // The stick runs from 0 to 255 with 128 as its centre. Its y grows downwards while the world's
  // grows north, so stickY 255 goes with dy -1.
  uint8_t stickX, stickY;
  float dx, dy;  // direction the player must go
};

constexpr Walk kWalks[] = {
    {"RIGHT", kRight, 128, 128, 1, 0},   {"LEFT", kLeft, 128, 128, -1, 0}, {"UP", kUp, 128, 128, 0, 1},
    {"stick right", 0, 255, 128, 1, 0},  {"stick down", 0, 128, 255, 0, -1},
    {"stick up-left", 0, 0, 0, -0.7071f, 0.7071f},
};

TEST_P(MovementTest, ThePlayerWalksWithThePadAndTheStickAndFacesTheWay) {
  for (const Walk& w : kWalks) {
    // Each walk starts from a fresh boot, so that no case begins where the last one ended or still
    // facing its way.
    Reboot(Build());
    BootUntilPlayer();
    uint32_t p = hostgame::PlayerAddress();
    float x = X(p), y = Y(p);
    sim::SetPad(w.buttons, w.stickX, w.stickY);
    sim::RunFrames(30);
    float dx = X(p) - x, dy = Y(p) - y;
    float distance = std::sqrt(dx * dx + dy * dy);
    EXPECT_GT(distance, 1.5f) << w.what;
    // Dividing by the distance leaves the direction alone, so the check does not depend on the
    // walking speed.
    EXPECT_NEAR(dx / distance, w.dx, 0.01f) << w.what;
    EXPECT_NEAR(dy / distance, w.dy, 0.01f) << w.what;
    EXPECT_NEAR(sim::PeekFloat(p + kForward), w.dx, 0.01f) << w.what;
    EXPECT_NEAR(sim::PeekFloat(p + kForward + 4), w.dy, 0.01f) << w.what;
  }
  sim::SetPad(0);
  uint32_t p = hostgame::PlayerAddress();
  // One frame lets the game see the released pad before x is taken; the comparison below is exact.
  sim::RunFrames(1);
  float x = X(p);
  sim::RunFrames(10);
  EXPECT_EQ(X(p), x) << "released, the player stands";
}

// Drops the player from 50 m above the ground and returns how far it fell.
float Drop(int frames) {
  uint32_t p = hostgame::PlayerAddress();
  sim::PokeFloat(p + kPosition + 8, 60.0f);
  // Speed left over from an earlier drop would add to this one, so all three components are
  // cleared.
  for (uint32_t i = 0; i < 12; i += 4) sim::PokeFloat(p + kVelocity + i, 0.0f);
  sim::RunFrames(frames);
  return 60.0f - Z(p);
}

void PatchGravity(float perFrame) {
  // The float's bits are split over two instructions: 0.004 is 0x3B83126F, so 0x3B83 goes to the
  // first and 0x126F to the second. Writing halfwords leaves the opcodes above them as they were.
  uint32_t bits;
  std::memcpy(&bits, &perFrame, 4);
  uint32_t high = hostgame::BuildAddress(0x08A67690), low = hostgame::BuildAddress(0x08A67694);
  sim::Poke16(high, static_cast<uint16_t>(bits >> 16));  // the instructions' low halfwords
  sim::Poke16(low, static_cast<uint16_t>(bits));
}

TEST_P(MovementTest, HalfTheGravityConstantMakesADropFallHalfAsFast) {
  BootUntilPlayer();
  float normal = Drop(40);
  // Speed grows by 0.008 a frame before each move, so 40 frames fall 0.008 times (1 + 2 + ... + 40
  // = 820), or 6.56 m, well short of the ground 50 m below.
  EXPECT_NEAR(normal, 0.008f * 40 * 41 / 2, 0.01f);
  PatchGravity(0.004f);
  EXPECT_NEAR(Drop(40), normal / 2, 0.01f);
  PatchGravity(-0.004f);
  EXPECT_LT(Drop(10), 0.0f) << "a negative constant lifts";
}

TEST_P(MovementTest, TriangleByACarGetsInCrossDrivesTriangleGetsOut) {
  BootUntilPlayer();
  uint32_t p = hostgame::PlayerAddress();
  sim::SetPad(kRight);
  sim::RunFrames(45);  // to the car parked on the street east of the start
  sim::SetPad(kTriangle);
  sim::RunFrames(1);
  uint32_t car = VehicleGetter(Build());
  ASSERT_NE(car, 0u);
  EXPECT_EQ(car, hostgame::PlayerVehicleAddress());
  float y = Y(car);
  sim::SetPad(kCross);
  sim::RunFrames(60);
  EXPECT_GT(Y(car) - y, 5.0f) << "the car faces north and drives";
  EXPECT_FLOAT_EQ(X(p), X(car));
  EXPECT_FLOAT_EQ(Y(p), Y(car));
  sim::SetPad(0);
  // A frame with nothing held separates the driving from the TRIANGLE press that follows.
  sim::RunFrames(1);
  sim::SetPad(kTriangle);
  sim::RunFrames(1);
  EXPECT_EQ(VehicleGetter(Build()), 0u);
  EXPECT_GT(std::fabs(X(p) - X(car)), 1.0f) << "out beside it";
}

TEST_P(MovementTest, GameEventsEnterLeaveAndFlip) {
  EXPECT_FALSE(hostgame::EnterNearestVehicle()) << "no player yet";
  BootUntilPlayer();
  ASSERT_TRUE(hostgame::EnterNearestVehicle());
  uint32_t car = VehicleGetter(Build());
  EXPECT_NE(car, 0u);
  EXPECT_FALSE(hostgame::EnterNearestVehicle()) << "already in one";
  ASSERT_TRUE(hostgame::FlipVehicle());
  sim::RunFrames(60);
  // This is the z part of the car's up direction: near 1 when it stands on its wheels, near -1 on
  // its roof.
  EXPECT_LT(sim::PeekFloat(car + kUpZ), -0.9f) << "landed upside down";
  sim::SetPad(kCross);
  sim::RunFrames(30);
  EXPECT_LT(std::fabs(sim::PeekFloat(car + kVelocity + 4)), 0.01f) << "an overturned car does not drive";
  EXPECT_TRUE(hostgame::LeaveCurrentVehicle());
  EXPECT_EQ(VehicleGetter(Build()), 0u);
  EXPECT_FALSE(hostgame::LeaveCurrentVehicle());
}

TEST_P(MovementTest, ABikeThrowsItsRiderOverAKerbUnlessTheFallOffTestIsPatchedOut) {
  // The reboot in each round gives the game its own code back, so the patch cannot reach an
  // unpatched round.
  for (bool patched : {false, true}) {
    Reboot(Build());
    BootUntilPlayer();
    if (patched) {
      for (uint32_t site : {0x08A654D4u, 0x088EFE8Cu, 0x08A5B588u, 0x088A826Cu}) {
        // Puts zero in v0 in place of the instruction at each site, so the code after it sees zero
        // whatever the game's state is.
        sim::Poke32(hostgame::BuildAddress(site), 0x24020000);  // li v0, 0
      }
    }
    uint32_t bike = hostgame::VehicleAddress(1);  // parked on the grass west of the street, facing east
    ASSERT_EQ(sim::Peek16(bike + kVehicleModel), 178);
    // Bike and player are set on the same spot, 2 m short of the kerb, so that the bike is the
    // nearest vehicle.
    sim::PokeFloat(bike + kPosition, -808.0f);
    uint32_t p = hostgame::PlayerAddress();
    sim::PokeFloat(p + kPosition, -808.0f);  // right by it
    sim::PokeFloat(p + kPosition + 4, Y(bike));
    ASSERT_TRUE(hostgame::EnterNearestVehicle());
    ASSERT_EQ(hostgame::PlayerVehicleAddress(), bike);
    // At 0.4 m a frame the bike needs about five frames to the kerb, well inside the 15 that are
    // run.
    sim::PokeFloat(bike + kVelocity, 0.4f);
    sim::SetPad(kCross);
    sim::RunFrames(15);  // over the kerb at x = -806
    EXPECT_GT(X(bike), -806.0f);
    EXPECT_EQ(hostgame::PlayerVehicleAddress() == bike, patched) << (patched ? "patched" : "unpatched");
  }
}

TEST_P(MovementTest, ABurningCarExplodesUnlessItsHealthComesBackAboveTheFireLine) {
  BootUntilPlayer();
  uint32_t burning = hostgame::VehicleAddress(0), kept = hostgame::VehicleAddress(1);
  const uint32_t kState = 0x2F0, kWreck = 2;
  for (int frame = 0; frame < 600; ++frame) {
    sim::PokeFloat(burning + kVehicleHealth, 240.0f);
    // The health is above the fire line in frames 0, 8, 16 and so on, and at 240 in the seven
    // between. The other car stays at 240 throughout, so the difference in outcome comes from
    // those single frames.
    sim::PokeFloat(kept + kVehicleHealth, frame % 8 == 0 ? 1000.0f : 240.0f);
    sim::RunFrames(1);
  }
  EXPECT_EQ(sim::Peek32(burning + kState), kWreck);
  EXPECT_NE(sim::Peek32(kept + kState), kWreck);
}

TEST_P(MovementTest, ACheatSequenceSpawnsTheModelItsWordHoldsBesideThePlayer) {
  BootUntilPlayer();
  uint32_t sequence = hostgame::BuildAddress(0x08BDE6B9);
  // The word normally holds 246; another model here shows that the spawn reads the word and has no
  // fixed vehicle.
  sim::Poke16(hostgame::BuildAddress(0x08989AE4), 186);
  const char code[8] = "R1L2D1U";
  // Eight bytes are written: the seven letters and the terminating zero.
  for (uint32_t i = 0; i < 8; ++i) sim::Poke8(sequence + i, static_cast<uint8_t>(code[i]));
  sim::RunFrames(1);
  EXPECT_EQ(sim::Peek8(sequence), 0) << "the game clears the sequence";
  uint32_t p = hostgame::PlayerAddress();
  bool spawned = false;
  for (int slot = 0; slot < 16; ++slot) {
    uint32_t v = hostgame::VehicleAddress(slot);
    float dx = X(v) - X(p), dy = Y(v) - Y(p);
    // The squared distance must be under 100, which is within 10 m, so a car of that model parked
    // farther off does not count.
    if (sim::Peek16(v + kVehicleModel) == 186 && dx * dx + dy * dy < 100.0f) spawned = true;
  }
  EXPECT_TRUE(spawned);
}

TEST_P(MovementTest, TheClockRunsAMinuteASecondAndTheDistrictWordFollowsThePlayer) {
  BootUntilPlayer();
  uint32_t minute = hostgame::BuildAddress(0x08BB3B41), district = hostgame::BuildAddress(0x08B5E354);
  uint8_t before = sim::Peek8(minute);
  uint32_t area = sim::Peek32(district);
  // At 100/59.94 hundredths of a second a frame, 601 frames make about 1002.7, just past ten
  // seconds and so ten clock minutes. The game boots at 10:30, so the minute does not wrap.
  sim::RunFrames(601);
  EXPECT_EQ(sim::Peek8(minute), before + 10);
  EXPECT_EQ(sim::Peek32(district), area);
  uint32_t p = hostgame::PlayerAddress();
  sim::PokeFloat(p + kPosition + 4, Y(p) + 500.0f);
  sim::RunFrames(1);
  EXPECT_NE(sim::Peek32(district), area);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, MovementTest, testing::Values(1, 2), BuildName);

}  // namespace
