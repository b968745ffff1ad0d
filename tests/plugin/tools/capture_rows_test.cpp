// The capture rows of the tools page: taking captures with the game stood
// still, the rows' texts and tests, Enter Value, Clear, and captures that
// fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "tools/capture_list.h"
#include "tools/memory_tool_rows.h"
#include "tools_page.h"

namespace {

constexpr uint32_t kCaptureStart = 0x08400000;
constexpr uint32_t kCaptureSize = 0x1C00000;
constexpr int kNoticeFrames = 15;

// The text line of a tools page slot while the window starts at slot 100.
int LineOf(int slot) { return 4 + slot - 100; }
std::string Row(const std::string& label) { return "         " + label; }

class CaptureRows : public ToolsPage {
 protected:
  void SetUp() override {
    ToolsPage::SetUp();
    Start(kFirstCaptureSlot);
  }
  // CROSS on "New Capture" and the frames of the notice.
  void TakeCapture() {
    const int slot = kFirstCaptureSlot + Loop.captureCount;
    Select(slot);
    ASSERT_EQ(Line(LineOf(slot)), Row("New Capture"));
    Press(PSP_CTRL_CROSS);
    Hold(0, kNoticeFrames + 2);
  }
  std::string Hint() { return Line(28); }
};

// The file is the user memory of the moment, byte for byte, and replaces what
// an earlier run left under the same name.
TEST_P(CaptureRows, ACaptureIsTheUserMemoryOfItsMomentWithTheGameStoodStill) {
  WriteStickFile("capture1.bin", "left by an earlier run");
  const int thread = MainThread();
  Select(kFirstCaptureSlot);
  EXPECT_EQ(Hint(), " X = Capture Memory");
  Hold(PSP_CTRL_CROSS);
  EXPECT_TRUE(sim::ThreadSuspended(thread));
  Hold(0);
  EXPECT_EQ(Line(14), "                     CAPTURING MEMORY");
  EXPECT_EQ(Line(15), "              Do not remove the Memory Stick");
  const uint64_t picture = PictureFingerprint();
  int frames = 1;
  while (Loop.captureCount == 0 && frames < 100) {
    EXPECT_TRUE(sim::ThreadSuspended(thread));
    EXPECT_EQ(PictureFingerprint(), picture) << "frame " << frames;
    Hold(0);
    ++frames;
  }
  ASSERT_EQ(Loop.captureCount, 1);
  EXPECT_EQ(frames, kNoticeFrames);
  const std::string file = ReadStickFile("capture1.bin");
  ASSERT_EQ(file.size(), kCaptureSize);
  EXPECT_EQ(std::memcmp(file.data(), sim::MemoryAt(kCaptureStart, kCaptureSize), kCaptureSize), 0);
  EXPECT_FALSE(sim::ThreadSuspended(thread));
}

TEST_P(CaptureRows, TheRowsFollowTheCaptures) {
  EXPECT_EQ(Line(LineOf(kRunComparisonSlot)), "");
  TakeCapture();
  EXPECT_EQ(Line(LineOf(108)), Row("Capture1"));
  EXPECT_EQ(Line(LineOf(109)), Row("New Capture"));
  EXPECT_EQ(Line(LineOf(kRunComparisonSlot)), "") << "no search with one capture";
  TakeCapture();
  EXPECT_EQ(Line(LineOf(109)), Row("Capture2 == Capture1"));
  EXPECT_EQ(Line(LineOf(110)), Row("New Capture"));
  EXPECT_EQ(Line(LineOf(kRunComparisonSlot)), Row("Run Comparison"));
  EXPECT_EQ(Line(LineOf(kClearCapturesSlot)), Row("Clear"));
}

TEST_P(CaptureRows, TenCapturesLeaveNoNewCaptureRow) {
  Loop.captureCount = kMaxCaptures;
  for (int k = 1; k <= kMaxCaptures; ++k) Captures.compareSelector[k] = static_cast<int8_t>(k == 1 ? -1 : 4);
  Select(kClearCapturesSlot);
  for (int k = 2; k <= kMaxCaptures; ++k) EXPECT_EQ(Line(LineOf(107 + k)), Row("Capture" + std::to_string(k) + " == Capture1"));
  EXPECT_EQ(Line(LineOf(kClearCapturesSlot)), Row("Clear"));
  for (int line = 0; line < 30; ++line) EXPECT_EQ(Line(line).find("New Capture"), std::string::npos) << line;
}

// LEFT from == Capture1 reads > 0 (a typed value of 0); LEFT stops at no
// test, RIGHT at > against the last capture.
TEST_P(CaptureRows, LeftAndRightStepThroughTheTests) {
  Loop.captureCount = 2;
  Captures.compareSelector[1] = kNoTest;
  Captures.compareSelector[2] = 4;
  Select(109);
  EXPECT_EQ(Hint(), " LEFT/RIGHT = Change Comparison");
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Line(LineOf(109)), Row("Capture2 > 0"));
  EXPECT_EQ(Hint(), " LEFT/RIGHT = Change Comparison   X = Edit Value");
  for (int i = 0; i < 4; ++i) Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Line(LineOf(109)), Row("Capture2"));
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Captures.compareSelector[2], kNoTest);
  for (int i = 0; i < 12; ++i) Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Line(LineOf(109)), Row("Capture2 > Capture2"));
  EXPECT_EQ(Captures.compareSelector[2], 4 * 2 + 3);
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Captures.compareSelector[2], 4 * 2 + 3);
  Select(108);
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Line(LineOf(108)), Row("Capture1"));
  Press(PSP_CTRL_RIGHT);
  EXPECT_EQ(Line(LineOf(108)), Row("Capture1 == 0"));
}

// CROSS or CIRCLE on a test against a typed value opens Enter Value; the
// value is kept however the dialog ends, and the CIRCLE that ends it still
// takes the menu back from the tools page.
TEST_P(CaptureRows, EnterValueSetsTheTypedValue) {
  Loop.captureCount = 2;
  Captures.compareSelector[2] = 1;  // != 0
  Select(109);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Line(12), "                       Enter Value");
  Press(PSP_CTRL_LEFT);
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Line(LineOf(109)), Row("Capture2 != 20"));
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(Line(12), "                       Enter Value");
  Press(PSP_CTRL_DOWN);
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(Captures.compareValue[2], 19);
  EXPECT_EQ(Menu.pageStart, kUserCheatsPage);
}

// Clear empties the list; a capture that cannot be removed (here a folder
// in its place) stops neither the others' removal nor the count's return
// to 0. The tests stay as they were; the next capture is number 1 again.
TEST_P(CaptureRows, ClearRemovesEveryCaptureAndTheNextIsNumberOneAgain) {
  for (int k = 1; k <= 3; ++k) WriteStickFile("capture" + std::to_string(k) + ".bin", "x");
  WriteStickFile("capture4.bin/kept", "x");
  Loop.captureCount = 4;
  Captures.compareSelector[3] = 2;
  Select(kClearCapturesSlot);
  EXPECT_EQ(Hint(), " X = Clear All Captures");
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Loop.captureCount, 0);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(StickFileExists("capture" + std::to_string(k) + ".bin")) << k;
  EXPECT_TRUE(StickFileExists("capture4.bin/kept"));
  EXPECT_EQ(Line(LineOf(108)), Row("New Capture"));
  EXPECT_EQ(Captures.compareSelector[3], 2);
  TakeCapture();
  EXPECT_EQ(Line(LineOf(108)), Row("Capture1"));
  EXPECT_EQ(ReadStickFile("capture1.bin").size(), kCaptureSize);
}

// A capture that cannot be written whole is no capture: the count stays and
// the row still offers it.
TEST_P(CaptureRows, AShortWriteOrAFailedOpenTakesNoCapture) {
  sim::InjectFault(sim::Injected::ShortWrite, 1, 4096);
  TakeCapture();
  EXPECT_EQ(Loop.captureCount, 0);
  EXPECT_EQ(Line(LineOf(108)), Row("New Capture"));
  EXPECT_FALSE(sim::ThreadSuspended(MainThread()));
  sim::InjectFault(sim::Injected::ShortWrite, 0);
  sim::InjectFault(sim::Injected::FileOpen, 1);
  TakeCapture();
  EXPECT_EQ(Loop.captureCount, 0);
  TakeCapture();
  EXPECT_EQ(Loop.captureCount, 1);
  EXPECT_EQ(ReadStickFile("capture1.bin").size(), kCaptureSize) << "the partly written file is overwritten";
}

INSTANTIATE_FOR_BOTH_BUILDS(CaptureRows);

}  // namespace
