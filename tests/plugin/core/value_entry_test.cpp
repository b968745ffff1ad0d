// The number dialogs driven by pad samples on the simulated console: each
// dialog runs on a plug-in thread of its own while the test sets the pad one
// vertical blank at a time and reads the dialog back off the screen.
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_text.h"
#include "core/font.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/value_entry.h"
#include "fresh_console.h"

namespace {

constexpr int kNoDigitPosition = -1;
constexpr int kUpArrowLine = 13;
constexpr int kValueLine = 14;
constexpr int kDownArrowLine = 15;
constexpr size_t kLastDigitColumn = 31;
constexpr int kFramesToLeave = 5;
constexpr uint32_t kPicture = 0x303030;

// One press of the case: buttons joined with '+', held for one frame (or
// "*N" frames) and then let go for one; "QUIET" is one frame of nothing.
// shown is the value the dialog shows afterwards ("" for no check).
struct Step {
  const char* keys;
  const char* shown;
};

struct DialogCase {
  const char* name;
  bool hex;
  uint32_t start;       // the value handed in (an int32 for EnterDecimal)
  int32_t alignment;    // EnterHex only
  bool byteMode;        // EnterHex only
  int32_t digitIn;      // EnterHex's digit position, or kNoDigitPosition for none
  std::vector<Step> steps;
  const char* leaveWith;  // "CROSS" or "CIRCLE"
  uint32_t value;         // the value written back
  int32_t digit;          // the digit selected at the end
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

uint32_t Buttons(const std::string& keys) {
  static const struct {
    const char* name;
    uint32_t bit;
  } kNames[] = {{"UP", PSP_CTRL_UP},   {"DOWN", PSP_CTRL_DOWN},     {"LEFT", PSP_CTRL_LEFT},
                {"RIGHT", PSP_CTRL_RIGHT}, {"CROSS", PSP_CTRL_CROSS}, {"CIRCLE", PSP_CTRL_CIRCLE},
                {"L1", PSP_CTRL_LTRIGGER}};
  uint32_t buttons = 0;
  std::stringstream list(keys);
  std::string name;
  while (std::getline(list, name, '+')) {
    bool known = false;
    for (const auto& entry : kNames) {
      if (name == entry.name) {
        buttons |= entry.bit;
        known = true;
      }
    }
    EXPECT_TRUE(known) << "no button " << name;
  }
  return buttons;
}

// What the dialog thread is given and hands back.
struct DialogRun {
  const DialogCase* dialog;
  uint32_t value;
  int32_t digit;
  bool confirmed;
  bool returned;
};
DialogRun gRun;

int DialogThread(uint32_t, void*) {
  const DialogCase& c = *gRun.dialog;
  if (c.hex) {
    gRun.value = c.start;
    gRun.digit = c.digitIn;
    gRun.confirmed = EnterHex(c.byteMode ? "Edit Byte" : "Address", gRun.value, c.alignment, c.byteMode,
                              c.digitIn == kNoDigitPosition ? nullptr : &gRun.digit);
  } else {
    int32_t value = static_cast<int32_t>(c.start);
    gRun.confirmed = EnterDecimal("4-byte int", value);
    gRun.value = static_cast<uint32_t>(value);
  }
  gRun.returned = true;
  sceKernelExitDeleteThread(0);
  return 0;
}

std::string Line(int line) {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  return screen.lines[line].text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

class DialogTest : public FreshConsole {
 protected:
  void SetUp() override {
    FreshConsole::SetUp();
    InitOverlay();
    InitPad();
    BuildFont();
    sceCtrlSetSamplingMode(1);
  }

  // Starts the dialog; it draws its first frame at the next blank, over the
  // game's plain picture, which the game paints anew every frame.
  void Open(const DialogCase& c) {
    sim::SetGameFrame([] { PaintScreen(kPicture); });
    gRun = DialogRun{&c, 0, 0, false, false};
    Pad.gameButtons = PSP_CTRL_UP;  // as the main loop left it
    const int thread = sceKernelCreateThread("dialog", DialogThread, 24, 0x4000, 0, nullptr);
    ASSERT_GE(thread, 0);
    ASSERT_EQ(sceKernelStartThread(thread, 0, nullptr), 0);
  }

  void Hold(uint32_t buttons, int frames) {
    sim::SetPad(buttons);
    sim::RunFrames(frames);
  }

  void Perform(const std::string& keys) {
    if (keys == "QUIET") {
      Hold(0, 1);
      return;
    }
    const size_t star = keys.find('*');
    const int frames = star == std::string::npos ? 1 : std::stoi(keys.substr(star + 1));
    Hold(Buttons(keys.substr(0, star)), frames);
    Hold(0, 1);
  }

  // Lets the dialog leave and waits (a few frames at most) for its thread.
  void Leave(const std::string& keys) {
    Hold(Buttons(keys), 1);
    for (int frame = 0; frame < kFramesToLeave && sim::PluginThreadCount() > 0; frame++) Hold(0, 1);
    ASSERT_TRUE(gRun.returned) << "the dialog did not leave";
  }
};

class DialogCases : public DialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogCases, EndsWithTheValueTyped) {
  const DialogCase& c = GetParam();
  Open(c);
  for (const Step& step : c.steps) {
    Perform(step.keys);
    ASSERT_FALSE(gRun.returned) << "left on " << step.keys;
    if (*step.shown == 0) continue;
    const std::string line = Line(kValueLine);
    EXPECT_EQ(Trimmed(line), step.shown) << "after " << step.keys;
    EXPECT_EQ(line.size(), kLastDigitColumn + 1) << "the last digit stands in column 31";
  }
  // The arrows stand directly above and below the selected digit.
  const std::string up = Line(kUpArrowLine);
  const std::string down = Line(kDownArrowLine);
  EXPECT_EQ(up.size(), kLastDigitColumn + 1 - c.digit);
  EXPECT_EQ(static_cast<unsigned char>(up.back()), 128);
  EXPECT_EQ(down.size(), kLastDigitColumn + 1 - c.digit);
  EXPECT_EQ(static_cast<unsigned char>(down.back()), 129);

  Leave(c.leaveWith);
  EXPECT_EQ(gRun.confirmed, std::string(c.leaveWith) == "CROSS");
  if (c.hex) {
    EXPECT_EQ(gRun.value, c.value) << std::hex << gRun.value;
  } else {
    EXPECT_EQ(static_cast<int32_t>(gRun.value), static_cast<int32_t>(c.value));
  }
  if (c.digitIn != kNoDigitPosition) {
    EXPECT_EQ(gRun.digit, c.digit);
  }
  EXPECT_EQ(Pad.gameButtons, 0) << "vehicle code sees no buttons while a dialog runs";
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
}

constexpr uint32_t Int(int32_t value) { return static_cast<uint32_t>(value); }

const DialogCase kDialogCases[] = {
    {"DecimalStepsAndMirrorsTheSign", false, 0, 0, false, kNoDigitPosition,
     {{"UP", "1"}, {"LEFT", "01"}, {"UP", "11"}, {"LEFT", "011"}, {"DOWN", "-011"}, {"DOWN", "-111"}},
     "CROSS", Int(-111), 2},
    {"DecimalMirrorsNegativeUpward", false, Int(-3), 0, false, kNoDigitPosition,
     {{"LEFT", "-03"}, {"UP", "03"}, {"DOWN", "-03"}}, "CROSS", Int(-3), 1},
    {"DecimalUpStopsAtTheTop", false, Int(2147483647), 0, false, kNoDigitPosition,
     {{"UP", "2147483647"}}, "CROSS", Int(2147483647), 0},
    {"DecimalDownStopsAtTheBottom", false, Int(-2147483647 - 1), 0, false, kNoDigitPosition,
     {{"DOWN", "-2147483648"}}, "CROSS", Int(-2147483647 - 1), 0},
    {"DecimalTenthDigitIsTheHighest", false, 0, 0, false, kNoDigitPosition,
     {{"LEFT", ""}, {"LEFT", ""}, {"LEFT", ""}, {"LEFT", ""}, {"LEFT", ""}, {"LEFT", ""}, {"LEFT", ""},
      {"LEFT", ""}, {"LEFT", "0000000000"}, {"LEFT", "0000000000"}, {"UP", "1000000000"},
      {"UP", "2000000000"}, {"UP", "2000000000"}},
     "CROSS", Int(2000000000), 9},
    {"DecimalRightStopsAtTheLastDigit", false, 7, 0, false, kNoDigitPosition,
     {{"RIGHT", "7"}, {"UP", "8"}}, "CROSS", 8, 0},
    {"DecimalHeldUpRepeatsAtMediumPace", false, 0, 0, false, kNoDigitPosition,
     {{"UP*19", "3"}}, "CROSS", 3, 0},
    {"DirectionWithAnotherButtonDoesNothing", false, 5, 0, false, kNoDigitPosition,
     {{"UP+L1", "5"}, {"LEFT+CROSS", "5"}, {"DOWN+CIRCLE", "5"}}, "CROSS", 5, 0},
    {"ByteUpCapsAt255", true, 0xF0, 0, true, 1, {{"UP", "FF"}}, "CROSS", 0xFF, 1},
    {"ByteDownStopsAtZero", true, 0x05, 0, true, 1, {{"DOWN", "00"}}, "CROSS", 0x00, 1},
    {"ByteSecondDigitIsTheHighest", true, 0x00, 0, true, 0,
     {{"LEFT", "00"}, {"LEFT", "00"}, {"UP", "10"}}, "CROSS", 0x10, 1},
    {"PlainUpStopsAtAllOnes", true, 0xFFFFFFF0, 0, false, 1, {{"UP", "FFFFFFFF"}}, "CROSS", 0xFFFFFFFF, 1},
    {"PlainDownStopsAtZero", true, 0x00000005, 0, false, 1, {{"DOWN", "00000000"}}, "CROSS", 0, 1},
    {"PlainEighthDigitIsTheHighest", true, 0, 0, false, 6,
     {{"LEFT", ""}, {"LEFT", ""}, {"UP", "10000000"}}, "CROSS", 0x10000000, 7},
    {"AddressAlignsOnTheFirstQuietFrame", true, 0x08800002, 4, false, 0,
     {{"QUIET", "08800002"}, {"QUIET", "08800000"}, {"UP", "08800004"}}, "CROSS", 0x08800004, 0},
    {"AddressUpCapsAndRealigns", true, 0x09FFFFFC, 4, false, 6, {{"UP", "09FFFFFC"}}, "CROSS", 0x09FFFFFC, 6},
    {"AddressDownStopsAtUserMemory", true, 0x08400010, 1, false, 2, {{"DOWN", "08400000"}}, "CROSS", 0x08400000,
     2},
    {"AddressSeventhDigitIsTheHighest", true, 0x08800000, 1, false, 5,
     {{"LEFT", ""}, {"LEFT", ""}, {"UP", "09800000"}}, "CROSS", 0x09800000, 6},
    {"AddressRightAtTheLastDigitStepsByTheAlignment", true, 0x08800000, 2, false, 1,
     {{"RIGHT", ""}, {"RIGHT", ""}, {"UP", "08800002"}}, "CROSS", 0x08800002, 0},
    {"AddressFromAboveUserMemoryComesBackInside", true, 0x0A000001, 4, false, 0,
     {{"QUIET", "0A000001"}, {"QUIET", "09FFFFFC"}}, "CROSS", 0x09FFFFFC, 0},
    {"AddressFromBelowUserMemoryComesBackInside", true, 0x00000000, 4, false, 0,
     {{"QUIET", ""}, {"QUIET", "08400000"}}, "CROSS", 0x08400000, 0},
    {"CircleReturnsFalseWithTheEditedValue", true, 0x08BB1000, 1, false, 1,
     {{"UP", "08BB1010"}, {"LEFT", "08BB1010"}}, "CIRCLE", 0x08BB1010, 2},
    {"CircleLeavesDecimalWithTheEditedValue", false, 40, 0, false, kNoDigitPosition,
     {{"DOWN", "39"}}, "CIRCLE", 39, 0},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCases, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another buffer on display (a cut scene): the dialog draws nothing and
// takes no key, CROSS included, until the game's buffer is back.
TEST_F(DialogTest, CutSceneFreezesTheDialog) {
  const DialogCase c = {"", true, 0x08BB1000, 1, false, 1, {}, "CROSS", 0, 0};
  Open(c);
  Perform("QUIET");
  EXPECT_EQ(Trimmed(Line(kValueLine)), "08BB1000");
  EXPECT_EQ(Line(12), std::string(25, ' ') + "Address") << "the title is centred";
  const uint32_t cutScene = 0x04000000;
  sim::SetDisplayBuffer(cutScene, kDisplayStride, PSP_DISPLAY_PIXEL_FORMAT_8888);
  for (const char* keys : {"UP", "UP", "LEFT", "CROSS", "CIRCLE"}) Perform(keys);
  EXPECT_FALSE(gRun.returned);
  EXPECT_EQ(Line(kValueLine), "") << "nothing is drawn over the cut scene";
  sim::SetDisplayBuffer(kGameDisplayBuffer, kDisplayStride, PSP_DISPLAY_PIXEL_FORMAT_8888);
  Perform("QUIET");
  EXPECT_EQ(Trimmed(Line(kValueLine)), "08BB1000");
  EXPECT_EQ(Line(kUpArrowLine).size(), kLastDigitColumn);  // still on digit 1
  Leave("CROSS");
  EXPECT_TRUE(gRun.confirmed);
  EXPECT_EQ(gRun.value, 0x08BB1000u);
}

// The cursor and colours of the row that opened the dialog come back.
TEST_F(DialogTest, RestoresTheCallersCursorAndColours) {
  SetCursorCell(9, 6);
  Overlay.foreground = 0x123456;
  Overlay.background = 0x654321;
  Overlay.fill = true;
  const DialogCase c = {"", false, 1, 0, false, kNoDigitPosition, {}, "CROSS", 1, 0};
  Open(c);
  Leave("CROSS");
  EXPECT_EQ(Overlay.cursorX, kTextLeft + 9 * 8);
  EXPECT_EQ(Overlay.cursorY, kTextTop + 6 * 9);
  EXPECT_EQ(Overlay.foreground, 0x123456u);
  EXPECT_EQ(Overlay.background, 0x654321u);
  EXPECT_TRUE(Overlay.fill);
}

}  // namespace
