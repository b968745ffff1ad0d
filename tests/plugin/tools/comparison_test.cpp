// The memory comparison through its row, over small capture files written
// straight onto the stick: a file shorter than the captured range ends the
// search at its end with "error reading file ", so a few hundred bytes make
// a whole search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/loop_state.h"
#include "tools/capture_list.h"
#include "tools/memory_tool_rows.h"
#include "tools/value_type.h"
#include "tools_page.h"

namespace {

constexpr uint32_t kWhiteInk = 0xFFFFFF;
constexpr uint32_t kGreenInk = 0x10FF00;
constexpr int kFirstLineY = 1;
constexpr int kSettleFrames = 40;  // more than the 15 frames before the search


class Comparison : public ToolsPage {
 protected:
  void SetUp() override {
    ToolsPage::SetUp();
    Start(kRunComparisonSlot);
  }

  // Captures 1..files.size() as the stick and the list know them, every test off.
  void UseCaptures(const std::vector<std::string>& files, ValueType type) {
    for (size_t k = 0; k < files.size(); ++k) WriteStickFile("capture" + std::to_string(k + 1) + ".bin", files[k]);
    Loop.captureCount = static_cast<int32_t>(files.size());
    Loop.valueType = type;
    for (int k = 1; k <= kMaxCaptures; ++k) Captures.compareSelector[k] = kNoTest;
  }
  void SetTest(int capture, int against, CompareOperator op, int32_t typed = 0) {
    Captures.compareSelector[capture] = static_cast<int8_t>(4 * against + op);
    Captures.compareValue[capture] = typed;
  }
  // CROSS on "Run Comparison", then the frames until the search has printed.
  void RunSearch() {
    Select(kRunComparisonSlot);
    ASSERT_EQ(Line(11), "         Run Comparison");
    Press(PSP_CTRL_CROSS);
    Hold(0, kSettleFrames);
  }
  bool Suspended() { return sim::ThreadSuspended(MainThread()); }
};

std::string Zeros(size_t size) { return std::string(size, '\0'); }

void Put(std::string& file, uint32_t offset, const void* value, size_t size) {
  std::memcpy(&file[offset], value, size);
}

// ---- What a match line shows and where --------------------------------------------

struct ColumnCase {
  ValueType type;
  int fitting;  // captures whose value column fits left of the live value
};
constexpr ColumnCase kColumnCases[] = {{kCharType, 10}, {kShortType, 7}, {kIntType, 4}, {kFloatType, 4}};

// Capture l holds a value of its own at 0x08400010 and nothing elsewhere;
// the test Capture2 != Capture1 finds that address alone.
std::string ValueText(ValueType type, int l) {
  char text[32];
  if (type == kFloatType) {
    std::snprintf(text, sizeof text, "%.2f", l * 1.5 - 4.0);
  } else {
    std::snprintf(text, sizeof text, "%d", (l - 4) * (type == kCharType ? 11 : type == kShortType ? 1000 : 100000));
  }
  return text;
}

std::string CaptureWithValue(ValueType type, int l) {
  std::string file = Zeros(256);
  const int32_t integer = (l - 4) * (type == kCharType ? 11 : type == kShortType ? 1000 : 100000);
  const float real = static_cast<float>(l * 1.5 - 4.0);
  if (type == kFloatType) Put(file, 0x10, &real, 4);
  else Put(file, 0x10, &integer, kValueTypes[type].size);
  return file;
}

TEST_P(Comparison, EachCaptureEndsAtItsColumnThenTheLiveValueAndTheAddress) {
  for (const ColumnCase& c : kColumnCases) {
  SCOPED_TRACE(kValueTypes[c.type].name);
  std::vector<std::string> files;
  for (int l = 1; l <= kMaxCaptures; ++l) files.push_back(CaptureWithValue(c.type, l));
  UseCaptures(files, c.type);
  SetTest(2, 1, kNotEqual);
  const float liveReal = 12.25f;
  const int32_t liveInteger = -7;
  if (c.type == kFloatType) sim::PokeFloat(0x08400010, liveReal);
  else for (uint32_t i = 0; i < kValueTypes[c.type].size; ++i) sim::Poke8(0x08400010 + i, static_cast<uint8_t>(liveInteger >> (8 * i)));
  RunSearch();

  const int divisor[] = {11, 8, 5, 5};
  for (int l = 1; l <= c.fitting; ++l) {
    const std::string text = ValueText(c.type, l);
    const int right = 400 * l / divisor[c.type] + 70;
    EXPECT_TRUE(TextDrawnAt(right - 8 * static_cast<int>(text.size()), kFirstLineY, text, kWhiteInk))
        << "capture " << l << " ending at x = " << right;
  }
  const std::string live = c.type == kFloatType ? "12.25" : "-7";
  EXPECT_TRUE(TextDrawnAt(471 - 8 * static_cast<int>(live.size()), kFirstLineY, live, kGreenInk));
  EXPECT_TRUE(TextDrawnAt(2, kFirstLineY, "08400010", kWhiteInk));
  // Nothing more on the line: the address, the fitting captures, the live value.
  std::string line = Line(0);
  int words = 0;
  for (size_t i = 0; i < line.size(); ++i) words += line[i] != ' ' && (i == 0 || line[i - 1] == ' ');
  EXPECT_EQ(words, 1 + c.fitting + 1) << line;
  EXPECT_EQ(Line(1), "error reading file 1");
  Press(PSP_CTRL_CROSS);
  }
}

// Values at the widths that matter, all at 0x08400010: each capture's value
// where it is drawn (its left pixel), or -1 where it is not listed, and the
// live value, which keeps its place. A value that fits keeps its column, up
// against the text before it if need be; one that would cover the text
// before it moves one cell past that text; one pushed into the live value is
// left out with those after it.
struct WideCase {
  const char* name;
  ValueType type;
  std::vector<double> values;  // capture 1, 2, ...
  double live;
  std::vector<int> lefts;      // where each capture's value starts; -1: not listed
};

const WideCase kWideCases[] = {
    // Nine and ten characters fit their columns as they are.
    {"NineCharacterInts", kIntType, {-99999999, 999999999, -99999999, 999999999}, -7, {78, 158, 238, 318}},
    {"TenCharacterInts", kIntType, {-999999999, -996852886, -996852149, -999999999}, -7, {70, 150, 230, 310}},
    // Eleven would cover the address; the fourth would reach the live value.
    {"ElevenCharacterInts", kIntType, {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}, INT32_MIN, {74, 170, 266, -1}},
    // A narrow value after a pushed one keeps its own place.
    {"AnElevenCharacterIntThenNarrowOnes", kIntType, {INT32_MIN, -5, 5, 7}, 0, {74, 214, 302, 382}},
    // The widest bytes and shorts fit every column as it is.
    {"WidestBytes", kCharType, {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128}, -128,
     {74, 110, 147, 183, 219, 256, 292, 328, 365, 401}},
    {"WidestShorts", kShortType, {-32768, -32768, -32768, -32768, -32768, -32768, -32768}, -32768,
     {72, 122, 172, 222, 272, 322, 372}},
    // The widest float text, "-2147483520.00", is 14 characters.
    {"WidestFloats", kFloatType, {-2147483520.0, -2147483520.0, -2147483520.0, -2147483520.0}, 12.25, {74, 194, 314, -1}},
};

std::string ElementText(ValueType type, double value) {
  char text[32];
  if (type == kFloatType) std::snprintf(text, sizeof text, "%.2f", value);
  else std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(value));
  return text;
}

void PutElement(std::string& file, uint32_t offset, ValueType type, double value) {
  const float real = static_cast<float>(value);
  const int32_t integer = static_cast<int32_t>(value);
  if (type == kFloatType) Put(file, offset, &real, 4);
  else Put(file, offset, &integer, kValueTypes[type].size);
}

// The pixels of the first match line, which still shows the menu's title
// where nothing is printed over it.
std::vector<uint32_t> FirstLinePixels() {
  std::vector<uint32_t> pixels;
  for (int y = kFirstLineY; y < kFirstLineY + 8; ++y) {
    for (int x = 0; x < 480; ++x) {
      pixels.push_back(sim::Peek32(kGameDisplayBuffer + static_cast<uint32_t>(y * 512 + x) * 4) & 0xFFFFFF);
    }
  }
  return pixels;
}

// Pixels of the first match line that the search turned to white or green
// ink outside the spans.
int InkOutside(const std::vector<std::pair<int, int>>& spans, const std::vector<uint32_t>& before) {
  const std::vector<uint32_t> after = FirstLinePixels();
  int stray = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    const int x = static_cast<int>(i % 480);
    bool inside = false;
    for (const auto& [left, right] : spans) inside = inside || (x >= left && x < right);
    stray += !inside && after[i] != before[i] && (after[i] == kWhiteInk || after[i] == kGreenInk);
  }
  return stray;
}

TEST_P(Comparison, WideValuesNeverRunIntoAnotherColumn) {
  for (const WideCase& c : kWideCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> files;
    for (double value : c.values) {
      files.push_back(Zeros(256));
      PutElement(files.back(), 0x10, c.type, value);
    }
    UseCaptures(files, c.type);
    // Every first value is negative and the rest of the file zero: 0x10 alone is listed.
    SetTest(1, 0, kLess, 0);
    std::string live = Zeros(4);
    PutElement(live, 0, c.type, c.live);
    for (uint32_t i = 0; i < 4; ++i) sim::Poke8(0x08400010 + i, static_cast<uint8_t>(live[i]));
    Select(kRunComparisonSlot);
    const std::vector<uint32_t> before = FirstLinePixels();
    RunSearch();

    std::vector<std::pair<int, int>> spans = {{2, 2 + 8 * 8}};  // the address
    for (size_t l = 0; l < c.lefts.size(); ++l) {
      if (c.lefts[l] < 0) continue;
      const int width = 8 * static_cast<int>(ElementText(c.type, c.values[l]).size());
      ASSERT_GE(c.lefts[l], spans.back().second) << "the table's own columns overlap";
      spans.push_back({c.lefts[l], c.lefts[l] + width});
      EXPECT_TRUE(TextDrawnAt(c.lefts[l], kFirstLineY, ElementText(c.type, c.values[l]), kWhiteInk))
          << "capture " << l + 1 << " from x = " << c.lefts[l];
    }
    const std::string liveText = ElementText(c.type, c.live);
    const int liveLeft = 471 - 8 * static_cast<int>(liveText.size());
    EXPECT_TRUE(TextDrawnAt(liveLeft, kFirstLineY, liveText, kGreenInk));
    spans.push_back({liveLeft, 471});
    EXPECT_TRUE(TextDrawnAt(2, kFirstLineY, "08400010", kWhiteInk));
    // No ink outside those texts: nothing else listed, nothing drawn over.
    EXPECT_EQ(InkOutside(spans, before), 0) << Line(0);
    EXPECT_EQ(Line(1), "error reading file 1");
    Press(PSP_CTRL_CROSS);
  }
}

// ---- Which addresses are visited -------------------------------------------------

// Capture 2 differs from capture 1 in every byte from 0x40 to 0x47: with
// type 1 or 2 only the aligned addresses among them are looked at.
TEST_P(Comparison, ShortsAndIntsVisitOnlyAlignedAddresses) {
  for (ValueType type : {kShortType, kIntType}) {
    std::string first = Zeros(256), second = Zeros(256);
    for (uint32_t offset = 0x40; offset < 0x48; ++offset) second[offset] = 1;
    UseCaptures({first, second}, type);
    SetTest(2, 1, kNotEqual);
    RunSearch();
    const uint32_t step = kValueTypes[type].size;
    int line = 0;
    for (uint32_t offset = 0x40; offset < 0x48; offset += step, ++line) {
      char address[9];
      std::snprintf(address, sizeof address, "%08X", 0x08400000 + offset);
      EXPECT_EQ(Line(line).substr(0, 8), address) << "type " << type;
    }
    // The menu's rows stay under the lines the search does not reach.
    EXPECT_EQ(Line(line).substr(0, 20), "error reading file 1") << "type " << type;
    Press(PSP_CTRL_CROSS);
  }
}

TEST_P(Comparison, BytesAreSignedSoMinusOneIsNever255) {
  std::string first = Zeros(256);
  first[0x30] = static_cast<char>(0xFF);
  first[0x31] = 0x7F;
  UseCaptures({first, first}, kCharType);
  SetTest(1, 0, kEqual, 255);
  RunSearch();
  EXPECT_EQ(Line(0), "error reading file 1");
  Press(PSP_CTRL_CROSS);
  SetTest(1, 0, kEqual, -1);
  RunSearch();
  EXPECT_EQ(Line(0).substr(0, 8), "08400030");
  EXPECT_EQ(Line(1), "error reading file 1");
}

TEST_P(Comparison, FloatsCompareWithTheTypedValueAsAFloatAndSkipImplausibleOnes) {
  std::string file = Zeros(256);
  const float hundred = 100.0f, tiny = 1.0e-35f;
  const uint32_t negativeZero = 0x80000000, notANumber = 0x7FC00000, integerHundred = 100;
  Put(file, 0x10, &hundred, 4);
  Put(file, 0x20, &tiny, 4);
  Put(file, 0x30, &negativeZero, 4);
  Put(file, 0x40, &notANumber, 4);
  Put(file, 0x50, &integerHundred, 4);
  UseCaptures({file, file}, kFloatType);
  SetTest(1, 0, kEqual, 100);
  RunSearch();
  EXPECT_EQ(Line(0).substr(0, 8), "08400010");
  EXPECT_EQ(Line(1), "error reading file 1");
  Press(PSP_CTRL_CROSS);
  // Every plausible float differs from 5, zero included; none of the others is listed.
  SetTest(1, 0, kNotEqual, 5);
  RunSearch();
  EXPECT_EQ(Line(0).substr(0, 8), "08400000");
  EXPECT_EQ(Line(4).substr(0, 8), "08400010");
  EXPECT_EQ(Line(8).substr(0, 8), "08400024") << "0x08400020 holds 1.0e-35";
}

// Every address is listed, 28 to a screen: the More prompt comes before the
// 29th, CROSS lets the game redraw and goes on from the top.
TEST_P(Comparison, WithEveryTestOffEveryAddressIsListedTwentyEightToAScreen) {
  UseCaptures({Zeros(256), Zeros(256)}, kIntType);
  RunSearch();
  EXPECT_EQ(Line(0).substr(0, 8), "08400000");
  EXPECT_EQ(Line(27).substr(0, 8), "0840006C");
  EXPECT_EQ(Line(28), "   X = More   CIRCLE = Quit");
  EXPECT_TRUE(Suspended());
  Press(PSP_CTRL_CROSS);
  EXPECT_FALSE(Suspended()) << "the game redraws for 5 frames after More";
  Hold(0, kSettleFrames);
  EXPECT_TRUE(Suspended());
  EXPECT_EQ(Line(0).substr(0, 8), "08400070");
  EXPECT_EQ(Line(28), "   X = More   CIRCLE = Quit");
  Press(PSP_CTRL_CROSS);
  Hold(0, kSettleFrames);
  EXPECT_EQ(Line(7).substr(0, 8), "084000FC");
  EXPECT_EQ(Line(8), "error reading file 1");
  EXPECT_EQ(Line(9), "error reading file 2");
  EXPECT_EQ(Line(10), "Press X to continue");
}

TEST_P(Comparison, CircleAtMoreEndsWithoutPressXAndResumesTheGame) {
  UseCaptures({Zeros(256), Zeros(256)}, kIntType);
  RunSearch();
  ASSERT_EQ(Line(28), "   X = More   CIRCLE = Quit");
  Press(PSP_CTRL_CIRCLE);
  EXPECT_FALSE(Suspended());
  for (int line = 0; line < 30; ++line) EXPECT_EQ(Line(line).find("Press X"), std::string::npos) << line;
}

TEST_P(Comparison, CircleHeldAbortsAtTheNextFourKilobyteBoundary) {
  UseCaptures({Zeros(0x3000), Zeros(0x3000)}, kIntType);
  SetTest(2, 1, kNotEqual);
  Select(kRunComparisonSlot);
  Press(PSP_CTRL_CROSS);
  Hold(PSP_CTRL_CIRCLE, kSettleFrames);
  EXPECT_EQ(Line(0), "08400000");
  EXPECT_EQ(Line(1), "ABORTED");
  EXPECT_EQ(Line(2), "Press X to continue");
  EXPECT_TRUE(Suspended());
  Press(PSP_CTRL_CROSS);
  EXPECT_FALSE(Suspended());
}

// The check comes at every 4 KiB of address space, not only at the start:
// with every address listed, the 37th screen reaches 0x08401000 on its 17th
// line, and CIRCLE held from the More before it stops the search there.
TEST_P(Comparison, CircleIsLookedAtOnEveryFourKilobytes) {
  UseCaptures({Zeros(0x2000), Zeros(0x2000)}, kIntType);
  RunSearch();
  for (int screen = 1; screen < 37; ++screen) {
    ASSERT_EQ(Line(28), "   X = More   CIRCLE = Quit") << "screen " << screen;
    Press(PSP_CTRL_CROSS);
    Hold(screen == 36 ? PSP_CTRL_CIRCLE : 0, 16);
  }
  EXPECT_EQ(Line(15).substr(0, 8), "08400FFC");
  EXPECT_EQ(Line(16), "08401000");
  EXPECT_EQ(Line(17), "ABORTED");
  EXPECT_EQ(Line(18), "Press X to continue");
}

TEST_P(Comparison, AMissingCaptureIsReportedAtItsOpenAndItsFirstRead) {
  UseCaptures({Zeros(256)}, kIntType);
  Loop.captureCount = 2;  // capture2.bin is not on the stick
  RunSearch();
  EXPECT_EQ(Line(0), "error opening file ms0:/capture2.bin");
  EXPECT_EQ(Line(1), "error reading file 2");
  EXPECT_EQ(Line(2), "Press X to continue");
}

TEST_P(Comparison, AFailedOpenIsReportedTheSameWay) {
  UseCaptures({Zeros(256), Zeros(256)}, kIntType);
  Select(kRunComparisonSlot);
  Press(PSP_CTRL_CROSS);
  sim::InjectFault(sim::Injected::FileOpen, 1);
  Hold(0, kSettleFrames);
  EXPECT_EQ(Line(0), "error opening file ms0:/capture1.bin");
  EXPECT_EQ(Line(1), "error reading file 1");
  EXPECT_EQ(Line(2), "Press X to continue");
}

TEST_P(Comparison, AShortFileEndsTheSearchKeepingTheMatchesShown) {
  std::string first = Zeros(512), second = Zeros(256);
  first[0x20] = 5;
  second[0x20] = 6;
  first[0x120] = 5;  // past capture 2's end: never reached
  UseCaptures({first, second}, kIntType);
  SetTest(2, 1, kNotEqual);
  RunSearch();
  EXPECT_EQ(Line(0).substr(0, 8), "08400020");
  EXPECT_EQ(Line(1), "error reading file 2");
  EXPECT_EQ(Line(2), "Press X to continue");
}

// The game stands still while the results are up: its main thread is
// suspended and its picture does not change; CROSS resumes it.
TEST_P(Comparison, TheGameIsSuspendedUntilTheUserHasSeenTheResults) {
  UseCaptures({Zeros(256), Zeros(256)}, kIntType);
  SetTest(2, 1, kNotEqual);
  const int thread = MainThread();
  Select(kRunComparisonSlot);
  Press(PSP_CTRL_CROSS);
  EXPECT_TRUE(sim::ThreadSuspended(thread)) << "already during the frames before the search";
  Hold(0, kSettleFrames);
  ASSERT_EQ(Line(2), "Press X to continue");
  const uint64_t picture = PictureFingerprint();
  Hold(0, 30);
  EXPECT_TRUE(sim::ThreadSuspended(thread));
  EXPECT_EQ(PictureFingerprint(), picture);
  Press(PSP_CTRL_CROSS);
  EXPECT_FALSE(sim::ThreadSuspended(thread));
  EXPECT_NE(PictureFingerprint(), picture) << "the game redraws over the results";
}

// Every way a search ends closes its files: the console has 32 file
// descriptors, so four searches over ten captures would run out otherwise.
TEST_P(Comparison, EverySearchClosesItsFiles) {
  UseCaptures(std::vector<std::string>(kMaxCaptures, Zeros(256)), kIntType);
  SetTest(2, 1, kNotEqual);
  Select(kRunComparisonSlot);
  Press(PSP_CTRL_CROSS);
  Hold(PSP_CTRL_CIRCLE, kSettleFrames);
  ASSERT_EQ(Line(1), "ABORTED");
  Press(PSP_CTRL_CROSS);
  for (int run = 0; run < 3; ++run) {
    RunSearch();
    EXPECT_EQ(Line(0).substr(0, 20), "error reading file 1") << "run " << run;
    Press(PSP_CTRL_CROSS);
  }
}

INSTANTIATE_FOR_BOTH_BUILDS(Comparison);

}  // namespace
