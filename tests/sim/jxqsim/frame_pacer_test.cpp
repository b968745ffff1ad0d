// The window's real-time pacing, on a clock the test moves by hand: frames
// come at 59.94 per second without drift, a host a little late catches up,
// and one that stalled starts afresh instead of racing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frame_pacer.h"

namespace {

constexpr double kPeriodNanos = 1e9 / 59.94;

int64_t Due(int64_t frames) { return std::llround(static_cast<double>(frames) * kPeriodNanos); }

struct Host {
  const char* what;
  int64_t workNanos;  // each frame's own cost on the host
};

constexpr Host kHosts[] = {{"a frame costs nothing", 0}, {"a frame costs 10 ms", 10'000'000}, {"16.6 ms", 16'600'000}};

TEST(FramePacer, FramesStartOnTheirDeadlinesWithoutDrift) {
  for (const Host& host : kHosts) {
    jxqsim::FramePacer pacer;
    int64_t now = 5'000'000'000;  // the host clock need not start at 0
    jxqsim::StartPacer(&pacer, now);
    for (int64_t frame = 1; frame <= 6000; ++frame) {
      now += host.workNanos;
      now += jxqsim::PaceNextFrame(&pacer, now);
      ASSERT_EQ(now, 5'000'000'000 + Due(frame)) << host.what << ", frame " << frame;
    }
  }
}

TEST(FramePacer, AHostALittleLateCatchesUpAndAStalledOneStartsAfresh) {
  jxqsim::FramePacer pacer;
  jxqsim::StartPacer(&pacer, 0);
  // Two frames late: the next frames run at once until the deadlines are met again.
  int64_t now = Due(3);
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now), 0);
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now), 0);
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now), 0);
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now), Due(4) - now);
  // A stall of a second: no burst of sixty frames, the pace restarts from now.
  now = Due(4) + 1'000'000'000;
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now), 0);
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now), Due(1));
  EXPECT_EQ(jxqsim::PaceNextFrame(&pacer, now + Due(1)), Due(2) - Due(1));
}

}  // namespace
