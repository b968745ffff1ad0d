// jxqcapture against the console: captures taken through the tools page of
// the plug-in over the stand-in game, then for each type and several
// selector sets the console's comparison, read off the screen page by page
// to its end, and jxqcapture's search of the same files list the same
// addresses with the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "capture_test_support.h"
#include "hostgame/cash.h"
#include "console/console.h"
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "tools/capture_list.h"
#include "tools/memory_tool_rows.h"
#include "tools/value_type.h"
#include "tools_page.h"

namespace {

constexpr int kCaptureNoticeFrames = 17;  // the notice's 15 frames and the write
constexpr int kSearchStartFrames = 20;    // more than the 15 frames before the search
constexpr int kMoreFrames = 20;           // the game's 5 frames of redrawing and 10 more
constexpr int kMaxPages = 200;
constexpr int kPageLines = 28;
const char kMorePrompt[] = "   X = More   CIRCLE = Quit";
const char kDone[] = "Press X to continue";

// Records of known values in memory the stand-in game leaves alone, so that
// every selector set below has matches on more than one screen whatever the
// game's own memory holds.
constexpr uint32_t kRecords = 0x09E00000;
constexpr int kRecordCount = 40;
constexpr uint32_t kRecordSize = 16;

// A test of the console's list: capture k against capture r (r >= 1) or
// against the typed value (r == 0). Each capture has one test at most.
struct Selector {
  int k;
  int r;
  CompareOperator op;
  int32_t value;
};

struct SelectorSet {
  const char* name;
  ValueType type;
  std::vector<Selector> tests;
};

const char* const kTypeWords[] = {"char", "short", "int", "float"};
const char* const kOperatorWords[] = {"==", "!=", "<", ">"};

struct Listed {
  std::string address;
  std::vector<std::string> values;  // as the console prints them, for the captures whose columns fit
};

// A value of jxqcapture's CSV as the console's screen shows it: integers
// alike, floats with two decimals (".  " beyond the 32-bit range shows as
// its dot).
std::string ConsoleText(const std::string& value, ValueType type) {
  if (type != kFloatType) return value;
  char text[kFloatTextSize];
  FormatFloat2(text, std::strtof(value.c_str(), nullptr));
  std::string shown = text;
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

class ConsoleEquivalence : public ToolsPage {
 protected:
  void SetUp() override {
    ToolsPage::SetUp();
    Start(kFirstCaptureSlot);
  }

  // Three captures of the running game, with the money paid in between and
  // the records changed as the sets below expect.
  void TakeCaptures() {
    for (int k = 1; k <= 3; ++k) {
      WriteRecords(k);
      Hold(0, 30);  // the game runs on between captures
      const int slot = kFirstCaptureSlot + Loop.captureCount;
      Select(slot);
      ASSERT_EQ(Line(4 + slot - 100), "         New Capture");
      Press(PSP_CTRL_CROSS);
      Hold(0, kCaptureNoticeFrames);
      ASSERT_EQ(Loop.captureCount, k);
      hostgame::PayPlayer(250);
    }
  }

  // Per record j and capture k: an int 100, 90, 80; a short 300, 300, 200;
  // a char -5, 7, 7; a float 1.5 + j, 2.5 + j, 100; a float 100, NaN, 100.
  void WriteRecords(int k) {
    const int32_t ints[] = {100, 90, 80};
    const int16_t shorts[] = {300, 300, 200};
    const int8_t chars[] = {-5, 7, 7};
    for (int j = 0; j < kRecordCount; ++j) {
      const uint32_t record = kRecords + static_cast<uint32_t>(j) * kRecordSize;
      if (k == 1) {
        for (uint32_t i = 0; i < kRecordSize; i += 4) ASSERT_EQ(sim::Peek32(record + i), 0u) << "the records' memory is in use";
      }
      sim::Poke32(record, static_cast<uint32_t>(ints[k - 1]));
      sim::Poke16(record + 4, static_cast<uint16_t>(shorts[k - 1]));
      sim::Poke8(record + 6, static_cast<uint8_t>(chars[k - 1]));
      sim::PokeFloat(record + 8, k == 3 ? 100.0f : static_cast<float>(j) + (k == 1 ? 1.5f : 2.5f));
      sim::PokeFloat(record + 12, k == 2 ? std::nanf("") : 100.0f);
    }
  }

  // Runs frames until the line shows text; false after a bound.
  bool AwaitLine(int line, const char* text) {
    for (int frame = 0; frame < 600; ++frame) {
      if (Line(line) == text) return true;
      Hold(0);
    }
    return false;
  }

  std::string Screen() {
    std::string text;
    for (int line = 0; line < 30; ++line) text += Line(line) + "\n";
    return text;
  }

  // RunComparison with the set's tests, and every screen of its list checked
  // against the desktop's list: each match line's address and values drawn
  // where the console draws them, 28 to a screen with the More prompt below,
  // and "Press X to continue" right after the last. The gaps between the
  // columns are not drawn, so the first screen still shows the menu there.
  void ExpectScreens(const SelectorSet& set, const std::vector<Listed>& expected) {
    Loop.valueType = set.type;
    for (int k = 1; k <= kMaxCaptures; ++k) Captures.compareSelector[k] = kNoTest;
    for (const Selector& s : set.tests) {
      ASSERT_EQ(Captures.compareSelector[s.k], kNoTest) << "capture " << s.k << " has one test on the console";
      Captures.compareSelector[s.k] = static_cast<int8_t>(4 * s.r + s.op);
      Captures.compareValue[s.k] = s.value;
    }
    const int divisor = set.type == kCharType ? 11 : set.type == kShortType ? 8 : 5;
    Select(kRunComparisonSlot);
    Press(PSP_CTRL_CROSS);
    Hold(0, kSearchStartFrames);
    size_t next = 0;
    for (int page = 0; page < kMaxPages; ++page) {
      const size_t remaining = expected.size() - next;
      const bool more = remaining >= static_cast<size_t>(kPageLines);
      const int lines = more ? kPageLines : static_cast<int>(remaining);
      ASSERT_TRUE(more ? AwaitLine(kPageLines, kMorePrompt) : AwaitLine(lines, kDone))
          << "screen " << page << " after " << next << " matches:\n" << Screen();
      for (int line = 0; line < lines; ++line, ++next) {
        const Listed& match = expected[next];
        const int y = 1 + 9 * line;
        EXPECT_TRUE(TextDrawnAt(2, y, match.address, 0xFFFFFF)) << "match " << next << " at " << match.address << ":\n" << Line(line);
        for (size_t l = 1; l <= match.values.size(); ++l) {
          const std::string& value = match.values[l - 1];
          const int right = 400 * static_cast<int>(l) / divisor + 70;
          EXPECT_TRUE(TextDrawnAt(right - 8 * static_cast<int>(value.size()), y, value, 0xFFFFFF))
              << "match " << next << " at " << match.address << ", capture " << l << " = " << value << ":\n" << Line(line);
        }
      }
      Press(PSP_CTRL_CROSS);
      if (!more) return;
      Hold(0, kMoreFrames);
    }
    FAIL() << "more than " << kMaxPages << " screens of matches";
  }

  // jxqcapture on the stick's capture files, every match, as CSV.
  std::vector<Listed> DesktopList(const SelectorSet& set, size_t fitting, uint64_t* count) {
    std::vector<std::string> words = {"search", stick, "--type", kTypeWords[set.type], "--build",
                                      std::to_string(Build()), "--limit", "all", "--csv"};
    for (const Selector& s : set.tests) {
      words.push_back("--test");
      words.push_back(std::to_string(s.k) + " " + kOperatorWords[s.op] + " " +
                      (s.r == 0 ? "value " + std::to_string(s.value) : std::to_string(s.r)));
    }
    const jxqcapture_test::Outcome outcome = jxqcapture_test::Jxqcapture(words);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    *count = std::strtoull(outcome.err.c_str(), nullptr, 10);
    std::vector<Listed> listed;
    std::istringstream lines(outcome.out);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
      std::vector<std::string> cells;
      std::istringstream fields(line);
      for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
      Listed entry{cells[0], {}};
      for (size_t l = 1; l <= fitting && l < cells.size(); ++l) entry.values.push_back(ConsoleText(cells[l], set.type));
      listed.push_back(entry);
    }
    return listed;
  }

  void ExpectSameLists(const std::vector<SelectorSet>& sets) {
    TakeCaptures();
    for (const SelectorSet& set : sets) {
      SCOPED_TRACE(set.name);
      const size_t fitting = std::min<size_t>(Loop.captureCount, 4);
      uint64_t count = 0;
      const std::vector<Listed> desktop = DesktopList(set, fitting, &count);
      EXPECT_EQ(count, desktop.size());
      EXPECT_GT(desktop.size(), static_cast<size_t>(kPageLines)) << "more than one screen";
      ExpectScreens(set, desktop);
    }
  }
};

TEST_P(ConsoleEquivalence, Chars) {
  ExpectSameLists({{"Capture1 == -5, Capture3 == Capture2", kCharType, {{1, 0, kEqual, -5}, {3, 2, kEqual, 0}}},
                   {"Capture2 > Capture1, Capture3 == 7", kCharType, {{2, 1, kGreater, 0}, {3, 0, kEqual, 7}}},
                   {"Capture2 != Capture1, Capture3 != Capture2", kCharType, {{2, 1, kNotEqual, 0}, {3, 2, kNotEqual, 0}}}});
}

TEST_P(ConsoleEquivalence, Shorts) {
  ExpectSameLists({{"Capture3 < Capture2, Capture1 == 300", kShortType, {{3, 2, kLess, 0}, {1, 0, kEqual, 300}}},
                   {"Capture1 == 300, Capture2 == Capture1", kShortType, {{1, 0, kEqual, 300}, {2, 1, kEqual, 0}}},
                   {"Capture2 != Capture1, Capture3 != Capture2", kShortType, {{2, 1, kNotEqual, 0}, {3, 2, kNotEqual, 0}}}});
}

TEST_P(ConsoleEquivalence, Ints) {
  ExpectSameLists({{"Capture2 < Capture1, Capture3 == 80", kIntType, {{2, 1, kLess, 0}, {3, 0, kEqual, 80}}},
                   {"Capture1 == 100, Capture2 != Capture1, Capture3 < Capture2", kIntType,
                    {{1, 0, kEqual, 100}, {2, 1, kNotEqual, 0}, {3, 2, kLess, 0}}},
                   {"Capture2 != Capture1, Capture3 != Capture2", kIntType, {{2, 1, kNotEqual, 0}, {3, 2, kNotEqual, 0}}}});
}

TEST_P(ConsoleEquivalence, Floats) {
  ExpectSameLists({{"Capture3 == 100, Capture2 > Capture1", kFloatType, {{3, 0, kEqual, 100}, {2, 1, kGreater, 0}}},
                   {"Capture3 == Capture1, Capture1 == 100", kFloatType, {{3, 1, kEqual, 0}, {1, 0, kEqual, 100}}},
                   {"Capture2 != Capture1, Capture3 != Capture2", kFloatType, {{2, 1, kNotEqual, 0}, {3, 2, kNotEqual, 0}}}});
}

INSTANTIATE_FOR_BOTH_BUILDS(ConsoleEquivalence);

}  // namespace
