// ReadPad: change signal, repeat timings, mask and stick dead zone, one
// sample per vertical blank as the console gives them.
#include <vector>

#include "console/console.h"
#include "core/kernel.h"
#include "core/pad.h"
#include "fresh_console.h"

namespace {

class PadTest : public FreshConsole {
 protected:
  void SetUp() override {
    FreshConsole::SetUp();
    InitPad();
    sceCtrlSetSamplingMode(1);
  }

  // Holds buttons through the next blank and reads that sample.
  PadState Sample(uint32_t buttons, uint8_t stickX = 128, uint8_t stickY = 128) {
    sim::SetPad(buttons, stickX, stickY);
    sim::RunFrames(1);
    PadState state{};
    ReadPad(state);
    return state;
  }
};

struct RepeatCase {
  const char* name;
  int32_t PadState::*signal;
  std::vector<int> firing;  // samples (from the first with DOWN held) on which the signal is DOWN
};

const RepeatCase kRepeatCases[] = {
    {"Pressed", &PadState::pressed, {0}},
    {"Slow", &PadState::slowRepeat, {0, 19, 28, 37}},
    {"Medium", &PadState::mediumRepeat, {0, 14, 18, 22, 26, 30, 34, 38}},
    {"Fast", &PadState::fastRepeat, {0, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                     29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class HeldDown : public PadTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(HeldDown, RepeatsOnSchedule) {
  std::vector<int> firing;
  for (int sample = 0; sample < 40; sample++) {
    const PadState state = Sample(PSP_CTRL_DOWN);
    ASSERT_EQ(state.held, PSP_CTRL_DOWN);
    const int32_t signal = state.*GetParam().signal;
    if (signal == PSP_CTRL_DOWN) firing.push_back(sample);
    else ASSERT_EQ(signal, 0) << "sample " << sample;
  }
  EXPECT_EQ(firing, GetParam().firing);
}

INSTANTIATE_TEST_SUITE_P(Pad, HeldDown, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadTest, ChangeCarriesWholeNewState) {
  EXPECT_EQ(Sample(PSP_CTRL_LTRIGGER).pressed, PSP_CTRL_LTRIGGER);
  EXPECT_EQ(Sample(PSP_CTRL_LTRIGGER).pressed, 0);
  EXPECT_EQ(Sample(PSP_CTRL_LTRIGGER | PSP_CTRL_CROSS).pressed, PSP_CTRL_LTRIGGER | PSP_CTRL_CROSS);
  EXPECT_EQ(Sample(PSP_CTRL_LTRIGGER).pressed, PSP_CTRL_LTRIGGER);  // releasing is a change too
  EXPECT_EQ(Sample(0).pressed, 0);  // a change to nothing held signals nothing
}

TEST_F(PadTest, RepeatCountRestartsOnEveryChange) {
  for (int sample = 0; sample < 10; sample++) Sample(PSP_CTRL_RIGHT);
  EXPECT_EQ(Sample(PSP_CTRL_RIGHT | PSP_CTRL_LTRIGGER).fastRepeat, PSP_CTRL_RIGHT | PSP_CTRL_LTRIGGER);
  for (int sample = 1; sample < 9; sample++) ASSERT_EQ(Sample(PSP_CTRL_RIGHT | PSP_CTRL_LTRIGGER).fastRepeat, 0);
  EXPECT_EQ(Sample(PSP_CTRL_RIGHT | PSP_CTRL_LTRIGGER).fastRepeat, PSP_CTRL_RIGHT | PSP_CTRL_LTRIGGER);
}

TEST_F(PadTest, MaskedBitsNeverCountAsChange) {
  Sample(PSP_CTRL_CROSS);
  for (uint32_t bit : {0x20000u, 0x40000u, 0x80000u, 0x1000000u, 0x80000000u}) {
    const PadState state = Sample(PSP_CTRL_CROSS | bit);
    EXPECT_EQ(state.held, PSP_CTRL_CROSS) << std::hex << bit;
    EXPECT_EQ(state.pressed, 0) << std::hex << bit;
  }
  const uint32_t kept = PSP_CTRL_HOME | PSP_CTRL_VOLUP | PSP_CTRL_VOLDOWN | PSP_CTRL_SCREEN | PSP_CTRL_NOTE;
  EXPECT_EQ(Sample(kept | 0xFF0E0000u).held, static_cast<int32_t>(kept));
}

TEST_F(PadTest, StickDeadZoneAndRange) {
  const struct {
    uint8_t byte;
    int32_t offset;
  } cases[] = {{0, -100}, {99, -1}, {100, 0}, {128, 0}, {155, 0}, {156, 1}, {255, 100}};
  for (const auto& c : cases) {
    PadState state = Sample(0, c.byte, 128);
    EXPECT_EQ(state.analogX, c.offset) << "X byte " << int(c.byte);
    EXPECT_EQ(state.analogY, 0);
    state = Sample(0, 128, c.byte);
    EXPECT_EQ(state.analogY, c.offset) << "Y byte " << int(c.byte);
    EXPECT_EQ(state.analogX, 0);
  }
}

// Dialogs read the pad with their own outputs; the history is shared, so a
// button that closed a dialog is no change to the main loop's next read.
TEST_F(PadTest, HistoryIsSharedBetweenCallers) {
  Sample(0);
  sim::SetPad(PSP_CTRL_CROSS);
  sim::RunFrames(1);
  PadState dialog{};
  ReadPad(dialog);
  EXPECT_EQ(dialog.pressed, PSP_CTRL_CROSS);
  sim::RunFrames(1);
  ReadPad(Pad);
  EXPECT_EQ(Pad.pressed, 0);
  EXPECT_EQ(Pad.held, PSP_CTRL_CROSS);
}

}  // namespace
