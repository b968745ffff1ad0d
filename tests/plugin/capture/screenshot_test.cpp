// The screenshot row over the stand-in game: the prompt, the file as an
// independent BMP decoder reads it, the picture without menu and HUD, and
// what the capture leaves of the game's state, also when the stick fails.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "capture/capture_rows.h"
#include "capture/screenshot.h"
#include "capture/white_level.h"
#include "capture_console.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "module/module_entry.h"
#include "core/overlay.h"
#include "hostgame/game.h"
#include "image_files.h"

namespace {

constexpr char kFirstScreenshot[] = "ms0:/psp/photo/screen1.bmp";
constexpr uint32_t kHealthBarColour = 0x2020E0;  // the game's HUD
constexpr int kMaxScreenshotFrames = 100;         // 60 + 2 frames, and the pass that starts it

int PixelsOfColour(const Picture& picture, uint32_t colour) {
  int count = 0;
  for (uint32_t pixel : picture) count += pixel == colour;
  return count;
}

uint32_t Tinted(uint32_t colour) {
  const uint32_t green = ((colour >> 8) & 0xFF) + 32;
  return (colour & 0xFF00FF) | (green < 255 ? green : 255) << 8;
}

class Screenshot : public CaptureConsole {
 protected:
  // Opens the prompt on the selected screenshot row with CROSS.
  void AskForScreenshot() {
    Select(kScreenshotSlot);
    Press(PSP_CTRL_CROSS);
    ASSERT_EQ(Menu.promptState, kRowPrompt);
  }
  // Confirms the prompt and runs frames until the capture is over, keeping
  // the picture as it was on display right before the file was written.
  void ConfirmAndWait() {
    const int32_t number = Loop.nextScreenshotNumber;
    sim::SetPad(PSP_CTRL_CROSS);
    for (int frame = 0; frame < kMaxScreenshotFrames; ++frame) {
      picture = ReadPicture();
      if (MainThreadSuspended()) textOnPicture = AllText();
      sim::RunFrames(1);
      sim::SetPad(0);
      if (Menu.promptState == kNoPrompt) break;
    }
    written = Loop.nextScreenshotNumber != number;
  }

  Picture picture;           // on display before the file was written
  std::string textOnPicture; // the overlay text it showed
  bool written = false;
};

class ScreenshotOfTheGame : public Screenshot, public testing::WithParamInterface<int> {};

TEST_P(ScreenshotOfTheGame, IsTheBrightenedPictureWithoutMenuOrHud) {
  StartPlugin(GetParam());
  sim::Poke8(At(kDisplayStateA), 5);
  sim::Poke8(At(kDisplayStateB), 7);
  sim::PokeFloat(At(kTimeScale), 0.75f);
  Hold(0);
  ASSERT_GT(PixelsOfColour(ReadPicture(), kHealthBarColour), 0) << "the HUD shows before the capture";

  Select(kScreenshotSlot);
  EXPECT_EQ(Line(4 + kScreenshotSlot).substr(9), "Screenshot");
  EXPECT_TRUE(ScreenShows(" X = Screenshot"));
  EXPECT_TRUE(ScreenShows(" Next save to: /psp/photo/screen1.bmp"));
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Line(14), std::string(25, ' ') + "Ready?");
  EXPECT_EQ(Line(15), std::string(13, ' ') + "X = Screenshot  CIRCLE = Cancel");
  EXPECT_EQ(Loop.nextScreenshotNumber, 1) << "the CROSS that opens the prompt does not confirm it";
  // The prompt stays with the menu closed, so nothing but the game's
  // picture and its tint is on display once the file is written.
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  ASSERT_FALSE(Menu.menuOpen);
  EXPECT_EQ(Line(14), std::string(25, ' ') + "Ready?");

  ConfirmAndWait();
  ASSERT_TRUE(written);
  EXPECT_EQ(Loop.nextScreenshotNumber, 2);
  EXPECT_EQ(textOnPicture, "") << "the menu is not in the picture";
  EXPECT_EQ(PixelsOfColour(picture, kHealthBarColour), 0) << "the HUD is not in the picture";

  const std::vector<uint8_t> bytes = FileBytes(kFirstScreenshot);
  EXPECT_EQ(bytes.size(), 391734u);
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[28] | bytes[29] << 8, 24) << "bits per pixel";
  const DecodedBmp bmp = DecodeBmp(HostFile(kFirstScreenshot));
  ASSERT_TRUE(bmp.ok);
  EXPECT_EQ(bmp.width, 480);
  EXPECT_EQ(bmp.height, 272);
  EXPECT_EQ(bmp.channels, 3);
  const int whiteLevel = ReferenceWhiteLevel(picture);
  int wrong = 0;
  for (size_t i = 0; i < picture.size(); ++i) wrong += bmp.pixels[i] != Brighten(picture[i], whiteLevel);
  EXPECT_EQ(wrong, 0) << "pixels unlike the picture brightened by 256 / " << whiteLevel;

  // Each pixel was tinted once it had been read; the game runs again, so the
  // tint is only on display until its next frame.
  const Picture shown = ReadPicture();
  int untinted = 0;
  for (size_t i = 0; i < picture.size(); ++i) untinted += shown[i] != Tinted(picture[i]);
  EXPECT_EQ(untinted, 0);
  EXPECT_EQ(std::bit_cast<uint32_t>(sim::PeekFloat(At(kFrameTimeStep))), 0x38D1B717u);
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 0.75f);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 5);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 7);
  EXPECT_FALSE(MainThreadSuspended());
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  EXPECT_TRUE(ScreenShows("Next save to: /psp/photo/screen2.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Builds, ScreenshotOfTheGame, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); });

TEST_F(Screenshot, CircleInThePromptChangesNothing) {
  StartPlugin();
  sim::PokeFloat(At(kTimeScale), 0.75f);
  AskForScreenshot();
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  Hold(0, 70);
  EXPECT_EQ(Loop.nextScreenshotNumber, 1);
  EXPECT_FALSE(std::filesystem::exists(stick / "PSP"));
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 0.75f);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 1);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 0);
  EXPECT_EQ(Line(4 + kScreenshotSlot).substr(9), "Screenshot");
}

// A cut scene that starts while the game redraws takes the game's picture
// off the display: there is nothing to save.
TEST_F(Screenshot, CutSceneDuringTheRedrawSavesNothing) {
  StartPlugin();
  AskForScreenshot();
  Hold(PSP_CTRL_CROSS);
  Hold(0, 10);
  hostgame::StartCutScene();
  for (int frame = 0; frame < kMaxScreenshotFrames && Menu.promptState != kNoPrompt; ++frame) Hold(0);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  EXPECT_EQ(Loop.nextScreenshotNumber, 1);
  EXPECT_FALSE(std::filesystem::exists(HostFile(kFirstScreenshot)));
  EXPECT_FALSE(MainThreadSuspended());
  hostgame::EndCutScene();
}

TEST_F(Screenshot, CreatesThePhotoFolders) {
  StartPlugin();
  AskForScreenshot();
  ConfirmAndWait();
  EXPECT_TRUE(std::filesystem::is_regular_file(stick / "PSP/PHOTO/screen1.bmp"));
}

// The stick does not tell letter cases apart: an existing ms0:/psp/photo is
// the folder the screenshot goes to.
TEST_F(Screenshot, FolderInOtherLetterCaseIsTheSame) {
  std::filesystem::create_directories(stick / "psp/photo");
  StartPlugin();
  AskForScreenshot();
  ConfirmAndWait();
  ASSERT_TRUE(written);
  EXPECT_TRUE(std::filesystem::is_regular_file(stick / "psp/photo/screen1.bmp"));
  int folders = 0;
  for (const auto& entry : std::filesystem::directory_iterator(stick)) folders += entry.is_directory();
  EXPECT_EQ(folders, 2);  // psp and cheats
}

TEST_F(Screenshot, AfterARestartTheFirstFileIsScreen1Again) {
  StartPlugin();
  AskForScreenshot();
  ConfirmAndWait();
  AskForScreenshot();
  ConfirmAndWait();
  ASSERT_EQ(Loop.nextScreenshotNumber, 3);
  std::filesystem::resize_file(HostFile(kFirstScreenshot), 10);
  RestartPlugin();
  EXPECT_EQ(Loop.nextScreenshotNumber, 1);
  Select(kScreenshotSlot);
  EXPECT_TRUE(ScreenShows("Next save to: /psp/photo/screen1.bmp"));
  AskForScreenshot();
  ConfirmAndWait();
  EXPECT_EQ(FileBytes(kFirstScreenshot).size(), 391734u) << "screen1.bmp is written over";
  EXPECT_EQ(Loop.nextScreenshotNumber, 2);
}

// A screenshot the stick could not take whole is no screenshot: no file, the
// number stays, and the game gets back what the capture changed.
struct StickFault {
  const char* name;
  sim::Injected kind;
  uint32_t bytesTaken;  // for short writes
};

void PrintTo(const StickFault& c, std::ostream* os) { *os << c.name; }

class ScreenshotOnAFailingStick : public Screenshot, public testing::WithParamInterface<StickFault> {};

TEST_P(ScreenshotOnAFailingStick, LeavesNoFileAndTheNumberStays) {
  StartPlugin();
  sim::PokeFloat(At(kTimeScale), 0.75f);
  AskForScreenshot();
  sim::InjectFault(GetParam().kind, 1, GetParam().bytesTaken);
  ConfirmAndWait();
  EXPECT_FALSE(written);
  EXPECT_EQ(Loop.nextScreenshotNumber, 1);
  EXPECT_FALSE(std::filesystem::exists(HostFile(kFirstScreenshot)));
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 0.75f);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 1);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 0);
  EXPECT_FALSE(MainThreadSuspended());
  // The stick works again: the same number is tried next time.
  AskForScreenshot();
  ConfirmAndWait();
  EXPECT_TRUE(written);
  EXPECT_EQ(FileBytes(kFirstScreenshot).size(), 391734u);
}

INSTANTIATE_TEST_SUITE_P(Faults, ScreenshotOnAFailingStick,
                         testing::Values(StickFault{"FileOpen", sim::Injected::FileOpen, 0},
                                         StickFault{"ShortHeader", sim::Injected::ShortWrite, 20},
                                         StickFault{"ShortRow", sim::Injected::ShortWrite, 54 + 1440 * 100 + 7},
                                         StickFault{"ShortLastRow", sim::Injected::ShortWrite, 391734 - 1}),
                         [](const testing::TestParamInfo<StickFault>& info) { return std::string(info.param.name); });

// The brightness reference and the brightening, on pictures of one colour
// painted straight into the display buffer.
struct PlainPicture {
  const char* name;
  uint8_t channel;
  int whiteLevel;
  uint8_t saved;
};

void PrintTo(const PlainPicture& c, std::ostream* os) { *os << c.name; }

class PlainScreenshot : public CaptureConsole, public testing::WithParamInterface<PlainPicture> {};

void Paint(uint32_t colour) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) sim::Poke32(0x04178000 + static_cast<uint32_t>(x + 512 * y) * 4, colour);
  }
}

TEST_P(PlainScreenshot, WhiteLevelAndSavedValue) {
  InitGlobals();
  const uint8_t c = GetParam().channel;
  Paint(c | c << 8 | c << 16);
  ASSERT_TRUE(QueryFrameBuffer());
  EXPECT_EQ(WhiteLevel(), GetParam().whiteLevel);
  sceIoMkdir("ms0:/psp", 0777);
  sceIoMkdir("ms0:/psp/photo", 0777);
  ASSERT_TRUE(WriteScreenshot(kFirstScreenshot));
  const DecodedBmp bmp = DecodeBmp(HostFile(kFirstScreenshot));
  ASSERT_TRUE(bmp.ok);
  const uint32_t saved = GetParam().saved * 0x010101u;
  int wrong = 0;
  for (uint32_t pixel : bmp.pixels) wrong += pixel != saved;
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PlainScreenshot,
                         testing::Values(PlainPicture{"White", 255, 255, 255}, PlainPicture{"Black", 0, 142, 0},
                                         PlainPicture{"MidGrey", 128, 206, 159}),
                         [](const testing::TestParamInfo<PlainPicture>& info) { return std::string(info.param.name); });

// WhiteLevel counts the samples once rather than once per threshold; it
// agrees with the threshold lowered pass by pass on pictures of every kind.
TEST_F(CaptureConsole, WhiteLevelAgreesWithCountingPassByPass) {
  uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u; };
  for (int round = 0; round < 40; ++round) {
    const uint32_t ceiling = 1 + round * 7;  // dark pictures to bright ones
    const int share = round % 5;             // how many pixels are bright
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        uint32_t colour = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          const uint32_t bright = (next() >> 16) % 5 < static_cast<uint32_t>(share);
          colour |= (bright ? 255 - (next() >> 16) % 40 : (next() >> 16) % ceiling % 256) << shift;
        }
        sim::Poke32(0x04178000 + static_cast<uint32_t>(x + 512 * y) * 4, colour);
      }
    }
    ASSERT_TRUE(QueryFrameBuffer());
    const Picture picture = ReadPicture();
    ASSERT_EQ(WhiteLevel(), ReferenceWhiteLevel(picture)) << "round " << round;
  }
}

}  // namespace
