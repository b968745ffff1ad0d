// The hex editor's scenario files, run through the jxqsim program as a user
// runs them, in both builds of the game: every expectation they hold (read
// off the decoded screen) must be met with no fault, and the pictures they
// leave show the editor's colours: unchanged bytes green, changed bytes
// white, the cursor byte on its highlight. The pictures stay in the test's
// output folder to be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "png_picture.h"
#include "program_run.h"

namespace {

constexpr uint32_t kSameInk = 0x10FF00;
constexpr uint32_t kChangedInk = 0xFFFFFF;
constexpr uint32_t kLabelInk = 0xD0D0D0;
constexpr uint32_t kCursorBackground = 0x1800E8;

// Whether any pixel of the text cell (column, line) has the colour (red in
// the low byte).
bool CellHas(const Picture& p, int column, int line, uint32_t colour) {
  const int left = 8 + 8 * column;
  const int top = 1 + 9 * line;
  for (int y = top; y < top + 8; y++) {
    for (int x = left; x < left + 8; x++) {
      const png_byte* pixel = &p.rgb[3 * (y * p.width + x)];
      if ((pixel[0] | pixel[1] << 8 | pixel[2] << 16) == static_cast<int>(colour)) return true;
    }
  }
  return false;
}

// The first of the two digit columns of byte i of a data line.
int ByteColumn(int i) { return 9 + 3 * i + (i >= 8 ? 1 : 0); }

// A digit in the one colour, and none in the other.
void ExpectByteInk(const Picture& p, int byte, int line, uint32_t ink, const char* what) {
  const uint32_t other = ink == kSameInk ? kChangedInk : kSameInk;
  for (int column = ByteColumn(byte); column < ByteColumn(byte) + 2; column++) {
    EXPECT_TRUE(CellHas(p, column, line, ink)) << what << ", column " << column;
    EXPECT_FALSE(CellHas(p, column, line, other)) << what << ", column " << column;
  }
}

class HexEditorScenario : public ::testing::TestWithParam<int> {
 protected:
  // Runs the scenario file; its pictures land in the returned folder.
  std::string Run(const std::string& file) {
    const std::string out = std::string(JXQ_TEST_OUTPUT_DIR) + "/" + file + "_build" + std::to_string(GetParam());
    std::filesystem::remove_all(out);
    std::string output;
    EXPECT_EQ(RunProgram(JXQSIM_PROGRAM,
                         std::string("run ") + JXQ_SCENARIO_FOLDER + "/" + file + ".scn --build " +
                             std::to_string(GetParam()) + " --out " + out,
                         &output),
              0)
        << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_EQ(output.find("fault"), std::string::npos) << output;
    return out;
  }
};

TEST_P(HexEditorScenario, StartAddressViewEditAndTheEndsOfUserMemory) {
  const std::string out = Run("hex_editor_address");
  const std::string opening = out + "/first-opening.png";
  std::printf("the editor on screen: %s\n", opening.c_str());
  const Picture first = ReadPng(opening);
  ASSERT_TRUE(first.read) << opening;
  EXPECT_TRUE(CellHas(first, 0, 9, kLabelInk)) << "labels";
  ExpectByteInk(first, 0, 14, kChangedInk, "the frame counter");
  ExpectByteInk(first, 4, 14, kSameInk, "a byte that stays");
  ExpectByteInk(first, 0, 9, kSameInk, "the first line");
  EXPECT_TRUE(CellHas(first, ByteColumn(0) - 1, 14, kCursorBackground)) << "the cursor's left marker";
  EXPECT_TRUE(CellHas(first, ByteColumn(0) + 2, 14, kCursorBackground)) << "the cursor's right marker";
  EXPECT_FALSE(CellHas(first, ByteColumn(2) - 1, 14, kCursorBackground)) << "one byte highlighted";

  const Picture edited = ReadPng(out + "/edited-byte.png");
  ASSERT_TRUE(edited.read);
  ExpectByteInk(edited, 4, 14, kChangedInk, "the edited byte");
  ExpectByteInk(edited, 5, 14, kSameInk, "its neighbour");
  EXPECT_TRUE(CellHas(edited, ByteColumn(4) - 1, 14, kCursorBackground)) << "the cursor on the edited byte";

  for (const char* picture : {"start-address.png", "outside-user-memory.png", "end-of-user-memory.png"}) {
    EXPECT_TRUE(std::filesystem::exists(out + "/" + picture)) << picture;
  }
}

TEST_P(HexEditorScenario, OnThePlayersObjectAndVehicle) {
  const std::string out = Run("hex_editor_objects");
  for (const char* picture : {"player-object.png", "player-car.png"}) {
    const Picture p = ReadPng(out + "/" + picture);
    ASSERT_TRUE(p.read) << picture;
    EXPECT_TRUE(CellHas(p, ByteColumn(0) - 1, 14, kCursorBackground)) << picture << ": the cursor on the object";
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, HexEditorScenario, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

}  // namespace
