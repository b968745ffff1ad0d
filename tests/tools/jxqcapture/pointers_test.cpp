// jxqcapture pointers over small made-up boots: a timer in a record that
// the game's small data points to, a car's health two pointers away, and
// pointers that lead to the value in one boot only. A path is listed when
// it holds in every capture given, shortest first, then by start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capture_test_support.h"

namespace {

using jxqcapture_test::Jxqcapture;
using jxqcapture_test::Put;

constexpr uint32_t kMissionSlot = 0x08BC0108;
constexpr uint32_t kGarageSlot = 0x08BC010C;
constexpr uint32_t kSmallDataPointer = 0x08A00000;  // a word that points at the small data itself

// One boot: where its mission, garage and car records lie.
struct Boot {
  uint32_t mission, garage, car;
  uint32_t Timer() const { return mission + 0x18; }
  uint32_t Health() const { return car + 0x27C; }
};
constexpr Boot kBoots[] = {{0x09B00040, 0x09B20000, 0x09B40700}, {0x09B12340, 0x09B30080, 0x09B58E00},
                           {0x09BA0000, 0x09B00400, 0x09B60000}};

std::vector<jxqcapture_test::CapturePatch> BootMemory(const Boot& boot, uint32_t slotShift = 0) {
  return {
      Put<uint32_t>(kMissionSlot + slotShift, boot.mission),
      Put<uint32_t>(kGarageSlot + slotShift, boot.garage),
      Put<uint32_t>(boot.garage + 0x8, boot.car),
      Put<uint32_t>(kSmallDataPointer, 0x08BC0100 + slotShift),
      Put<int32_t>(boot.Timer(), 297),
      Put<float>(boot.Health(), 1000.0f),
      // Beside the timer in every boot, a word that points near it in this
      // boot alone: no path, since it leads elsewhere in the others.
      Put<uint32_t>(0x08C00000 + (boot.mission & 0xFF00), boot.mission + 8),
  };
}

class Pointers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new jxqcapture_test::ScratchFolder();
    for (int k = 0; k < 3; ++k) jxqcapture_test::WriteSparseCapture(BootFile(k), BootMemory(kBoots[k]));
    // A capture in which the mission slot is empty, and one in build 2,
    // whose small data lies 0x3C0 bytes further up.
    std::vector<jxqcapture_test::CapturePatch> noMission = BootMemory(kBoots[0]);
    noMission[0] = Put<uint32_t>(kMissionSlot, 0);
    jxqcapture_test::WriteSparseCapture(folder->File("nomission.bin"), noMission);
    for (int k = 0; k < 2; ++k) jxqcapture_test::WriteSparseCapture(folder->File("b2boot" + std::to_string(k) + ".bin"), BootMemory(kBoots[k], 0x3C0));
  }
  static void TearDownTestSuite() { delete folder; }
  static std::string BootFile(int k) { return folder->File("boot" + std::to_string(k) + ".bin"); }
  static std::string Hex(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", address);
    return text;
  }
  // pointers with the value at `at` of each boot named.
  static jxqcapture_test::Outcome Scan(uint32_t (*at)(const Boot&), int boots, std::vector<std::string> more = {}) {
    std::vector<std::string> words = {"pointers"};
    for (int k = 0; k < boots; ++k) {
      words.insert(words.end(), {"--at", BootFile(k), Hex(at(kBoots[k]))});
    }
    words.insert(words.end(), more.begin(), more.end());
    return Jxqcapture(words);
  }
  static uint32_t Timer(const Boot& boot) { return boot.Timer(); }
  static uint32_t Health(const Boot& boot) { return boot.Health(); }

  static jxqcapture_test::ScratchFolder* folder;
};
jxqcapture_test::ScratchFolder* Pointers::folder = nullptr;

TEST_F(Pointers, TheTimersPathsHoldInEveryBootShortestFirst) {
  const jxqcapture_test::Outcome outcome = Scan(Timer, 3);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "2 paths\n"
            "path           capture1  capture2  capture3\n"
            "08BC0108+18    09B00058  09B12358  09BA0018\n"
            "08A00000+8+18  09B00058  09B12358  09BA0018\n");
}

TEST_F(Pointers, TheCarsHealthTwoPointersAwayAndTheOptionsThatBoundTheWalk) {
  struct Case {
    std::vector<std::string> options;
    std::string paths;  // the listed paths, one a line
  } cases[] = {
      {{}, "08BC010C+8+27C\n08A00000+C+8+27C\n"},
      {{"--depth", "2"}, "08BC010C+8+27C\n"},
      {{"--depth", "1"}, ""},
      {{"--offset", "27B"}, ""},  // the last hop adds 0x27C
      {{"--base", "08BC0000-08BCFFFF"}, "08BC010C+8+27C\n"},
      {{"--base", "08A00000-08A00000"}, "08A00000+C+8+27C\n"},
      {{"--limit", "1"}, "08BC010C+8+27C\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    options.push_back("--csv");
    const jxqcapture_test::Outcome outcome = Scan(Health, 2, options);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    std::string paths;
    for (const std::string& path : jxqcapture_test::CsvAddresses(outcome.out)) paths += path + "\n";
    EXPECT_EQ(paths, c.paths) << testing::PrintToString(c.options);
  }
  // The count covers every path, also those --limit leaves out.
  EXPECT_EQ(Scan(Health, 2, {"--limit", "1"}).out.substr(0, 30), "2 paths, the first 1 listed\npa");
}

TEST_F(Pointers, ACaptureWithoutAnAddressFiltersThePaths) {
  // The mission slot is empty in it, and both ways to the timer lead
  // through that slot.
  EXPECT_EQ(Scan(Timer, 2, {folder->File("nomission.bin")}).out, "0 paths\n");
  const jxqcapture_test::Outcome kept = Scan(Timer, 2, {BootFile(2), "--csv"});
  EXPECT_EQ(kept.out,
            "path,capture1,capture2,capture3\n"
            "08BC0108+18,09B00058,09B12358,09BA0018\n"
            "08A00000+8+18,09B00058,09B12358,09BA0018\n");
  EXPECT_EQ(kept.err, "2 paths\n");
}

TEST_F(Pointers, BuildTwoCapturesShowTheStartAsTheConsoleDoes) {
  std::vector<std::string> words = {"pointers", "--build", "2", "--depth", "1"};
  for (int k = 0; k < 2; ++k) {
    words.insert(words.end(), {"--at", folder->File("b2boot" + std::to_string(k) + ".bin"), Hex(kBoots[k].Timer())});
  }
  const jxqcapture_test::Outcome outcome = Jxqcapture(words);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "1 path\n"
            "path         capture1  capture2\n"
            "08BC0108+18  09B00058  09B12358\n");
}

// However many pointers lead to the value, the walk keeps a bounded number
// of partial paths and says that it dropped the rest.
TEST_F(Pointers, AFloodOfPointersIsCutAndTheOutputSaysSo) {
  jxqcapture_test::ScratchFolder flood;
  std::vector<jxqcapture_test::CapturePatch> boots[2];
  for (int k = 0; k < 2; ++k) {
    jxqcapture_test::CapturePatch words{0x08C00000, std::vector<uint8_t>(4 * 700)};
    for (size_t i = 0; i < 700; ++i) std::memcpy(&words.bytes[4 * i], &kBoots[k].mission, 4);
    jxqcapture_test::WriteSparseCapture(flood.File(std::to_string(k)), {words});
  }
  const jxqcapture_test::Outcome outcome = Jxqcapture({"pointers", "--at", flood.File("0"), Hex(kBoots[0].mission),
                                                       "--at", flood.File("1"), Hex(kBoots[1].mission), "--limit", "0"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("; the scan kept 262144 partial paths at hop 1 and dropped the rest, so there may be more\n"),
            std::string::npos)
      << outcome.out;
}

}  // namespace
