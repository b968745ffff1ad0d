// Timer2Timer: lblConnect fades from white to dark grey and back, one step
// per tick, once a second.
#include "installer_fixture.h"

namespace {

// The colour shown after each tick from the start: the first shows step 2.
constexpr uint32_t kColorsFromStep2[] = {
    0xEEEEEE, 0xDDDDDD, 0xCCCCCC, 0xBBBBBB, 0xAAAAAA, 0x999999, 0x888888, 0x777777, 0x666666, 0x555555,
    0x666666, 0x777777, 0x888888, 0x999999, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF,
};

TEST_F(InstallerTest, PulseStepsThroughTheColourTable) {
  CreateWithModule(Bytes("module"));
  ASSERT_EQ(form.PulseStep, 1);
  EXPECT_EQ(form.lblConnect.fontColor, 0xFFFFFFu);
  for (int cycle = 0; cycle < 2; cycle++) {
    for (int tick = 0; tick < 20; tick++) {
      ASSERT_TRUE(FireTimer(form.Timer2));
      int step = tick + 2 > 20 ? 1 : tick + 2;
      EXPECT_EQ(form.PulseStep, step) << "cycle " << cycle << " tick " << tick;
      EXPECT_EQ(form.lblConnect.fontColor, kColorsFromStep2[tick]) << "cycle " << cycle << " tick " << tick;
    }
  }
}

}  // namespace
