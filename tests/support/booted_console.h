// The tests' one fixture: every test starts on a freshly booted console,
// booted through the harness (harness/harness.h) as the fixture's plan says:
// on a temporary memory stick of its own unless the plan names one, with
// the stand-in game in a build or none, and the plug-in started or not. The
// console goes away with the test, and with it the temporary stick; a fault
// the test did not expect fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "harness/harness.h"

template <class Base = testing::Test>
class BootedConsole : public Base {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(harness::Boot(plan, &error)) << error;
  }
  void TearDown() override {
    if (!faultExpected && sim::Faulted()) ADD_FAILURE() << sim::FaultReport();
    harness::Shutdown();
  }

  // Runs console frames with these buttons held (0: none) and the stick at
  // rest or where given (console stick bytes, 128 at rest).
  void Hold(uint32_t buttons, int frames = 1, uint8_t stickX = 128, uint8_t stickY = 128) {
    sim::SetPad(buttons, stickX, stickY);
    sim::RunFrames(frames);
  }
  // Holds the buttons for one frame, then releases them for one.
  void Press(uint32_t buttons) {
    Hold(buttons);
    Hold(0);
  }

  harness::BootPlan plan;      // what SetUp boots; set before it runs
  bool faultExpected = false;  // set where a test makes the console fault on purpose
};
