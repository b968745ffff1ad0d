// The video recorder row over the stand-in game: its sizes, its timing, every
// way a recording ends, and the files as giflib decodes them frame by frame.
//
// Every decoded pixel is checked against the picture on display when the
// frame was taken by the early-exit distance of the encoder's search: the
// entry it got is closer than 16 to the brightened pixel, or else no entry of
// the frame's palette is closer than it. The palette itself holds only black
// and brightened colours of that picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "capture/capture_rows.h"
#include "capture/video_recorder.h"
#include "capture_console.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "hostgame/game.h"
#include "image_files.h"

namespace {

constexpr char kFirstVideo[] = "ms0:/psp/photo/video1.gif";
constexpr uint32_t kStopKeys = PSP_CTRL_DOWN | PSP_CTRL_CROSS;
constexpr uint32_t kStopHintColour = 0x2000F0;
constexpr int kMaxPasses = 200;

int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  }
  return d;
}

// Bytes of one frame in the file: its 18-byte header, the palette and the
// minimum code size, the sub-blocks of its codes and their terminator.
uint32_t FrameBytes(int scale) {
  const uint32_t codes = (480 / scale + 4) * (272 / scale) + 1;
  const uint32_t data = (codes * 9 + 7) / 8;
  return 18 + 768 + 1 + data + (data + 254) / 255 + 1;
}

class VideoRecorder : public CaptureConsole {
 protected:
  // Picks the size with LEFT or RIGHT on the selected row and confirms the
  // prompt; the pass that starts the recording is pass 0.
  void StartRecording(int32_t scale) {
    Select(kVideoRecorderSlot);
    Press(scale == kStandardScale ? PSP_CTRL_LEFT : PSP_CTRL_RIGHT);
    Press(PSP_CTRL_CROSS);
    ASSERT_EQ(Menu.promptState, kRowPrompt);
    sim::SetPad(PSP_CTRL_CROSS);
    Step();
    sim::SetPad(0);
    passes = 0;
    ASSERT_TRUE(Loop.videoRecording);
  }
  // One displayed frame. A pass begins with every frame that did not find
  // the game held for a capture; the picture on display before the frame in
  // which the file grew by a frame is the one that frame was taken from.
  void Step() {
    const Picture picture = ReadPicture();
    const bool held = MainThreadSuspended();
    sim::RunFrames(1);
    if (!held) ++passes;
    if (!held && MainThreadSuspended()) capturePasses.push_back(passes);
    const size_t size = FileBytes(kFirstVideo).size();
    if (size > fileSize && size > 33) pictures.push_back(picture);
    fileSize = size;
  }
  // Runs passes until this many frames are in the file.
  void RecordFrames(size_t frames) {
    for (int frame = 0; frame < 4 * kMaxPasses && pictures.size() < frames; ++frame) Step();
    ASSERT_EQ(pictures.size(), frames);
  }
  void StopWithDownCross() {
    sim::SetPad(kStopKeys);
    Step();
    sim::SetPad(0);
    Step();
    ASSERT_FALSE(Loop.videoRecording);
  }

  int passes = 0;
  std::vector<int> capturePasses;
  std::vector<Picture> pictures;
  size_t fileSize = 0;
};

// The encoder's choice for each sampled pixel, and the palette's origin.
void ExpectFrameOf(const DecodedFrame& frame, const Picture& picture, int scale) {
  const int whiteLevel = ReferenceWhiteLevel(picture);
  std::set<uint32_t> colours = {0};
  for (uint32_t pixel : picture) colours.insert(Brighten(pixel, whiteLevel));
  int foreign = 0;
  for (uint32_t entry : frame.palette) foreign += colours.count(entry) == 0;
  EXPECT_EQ(foreign, 0) << "palette entries that are no colour of the picture";
  int wrong = 0;
  for (int row = 0; row < frame.height; ++row) {
    for (int column = 0; column < frame.width; ++column) {
      const uint32_t target = Brighten(picture[row * scale * kWidth + column * scale], whiteLevel);
      const int d = Distance(frame.palette[frame.indices[row * frame.width + column]], target);
      if (d < 16) continue;
      for (uint32_t entry : frame.palette) wrong += Distance(entry, target) < d;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels whose entry is neither close enough nor the nearest";
}

// The code stream of the frame at offset, read as 9-bit codes least
// significant bit first: a clear code before x = 0, 128, 256 and 384 of each
// sampled line, one pixel code per sample, the end code; sub-blocks of 255
// bytes but the last. Returns the offset after the frame.
size_t ExpectCodeStream(const std::vector<uint8_t>& file, size_t offset, int scale) {
  offset += 18 + 768;
  EXPECT_EQ(file.at(offset++), 8) << "minimum code size";
  std::vector<uint8_t> data;
  for (;;) {
    const uint8_t length = file.at(offset++);
    if (length == 0) break;
    if (!data.empty()) {
      EXPECT_EQ(data.size() % 255, 0u) << "a short sub-block before the last";
    }
    data.insert(data.end(), file.begin() + offset, file.begin() + offset + length);
    offset += length;
  }
  size_t bit = 0;
  auto next = [&] {
    uint32_t code = 0;
    for (int i = 0; i < 9; ++i, ++bit) code |= ((data.at(bit / 8) >> (bit % 8)) & 1u) << i;
    return code;
  };
  int misplaced = 0;
  for (int y = 0; y < 272; y += scale) {
    for (int x = 0; x < 480; x += scale) {
      if (x % 128 == 0) misplaced += next() != 256;
      misplaced += next() >= 256;
    }
  }
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(next(), 257u) << "end code";
  EXPECT_EQ(data.size(), (bit + 7) / 8) << "nothing after the end code";
  return offset;
}

struct RecordingSize {
  const char* name;
  int32_t scale;
  int width, height;
  const char* label;
};

void PrintTo(const RecordingSize& c, std::ostream* os) { *os << c.name; }

class VideoOfTheGame : public VideoRecorder, public testing::WithParamInterface<RecordingSize> {};

TEST_P(VideoOfTheGame, DecodesFrameByFrame) {
  const RecordingSize& size = GetParam();
  StartPlugin();
  Select(kVideoRecorderSlot);
  Press(size.scale == kStandardScale ? PSP_CTRL_LEFT : PSP_CTRL_RIGHT);
  EXPECT_EQ(Line(4 + kVideoRecorderSlot).substr(9), size.label);
  EXPECT_TRUE(ScreenShows(" X = Start Recording   DOWN+X = Stop Recording"));
  EXPECT_TRUE(ScreenShows(" Next save to: /psp/photo/video1.gif"));
  StartRecording(size.scale);
  EXPECT_FALSE(Menu.menuOpen) << "starting a recording closes the menu";
  RecordFrames(1);
  // The progress marks and, in Standard size, the stop hint are on display
  // after the frame, where Standard size never samples.
  const Picture shown = ReadPicture();
  int hintPixels = 0, hintOnEvenLines = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool hint = shown[y * kWidth + x] == kStopHintColour;
      hintPixels += hint;
      hintOnEvenLines += hint && y % 2 == 0;
    }
  }
  EXPECT_EQ(hintPixels > 0, size.scale == kStandardScale);
  EXPECT_EQ(hintOnEvenLines, 0);
  RecordFrames(3);
  StopWithDownCross();

  const std::vector<uint8_t> bytes = FileBytes(kFirstVideo);
  ASSERT_EQ(bytes.size(), 32 + 3 * FrameBytes(size.scale) + 1);
  EXPECT_EQ(bytes.back(), ';');
  size_t offset = 32;
  for (int frame = 0; frame < 3; ++frame) offset = ExpectCodeStream(bytes, offset, size.scale);
  EXPECT_EQ(offset, bytes.size() - 1) << "one trailer right after the last frame";

  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.width, size.width);
  EXPECT_EQ(gif.height, size.height);
  EXPECT_FALSE(gif.hasGlobalPalette);
  EXPECT_TRUE(gif.loopsForever);
  ASSERT_EQ(gif.frames.size(), 3u);
  for (size_t i = 0; i < gif.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const DecodedFrame& frame = gif.frames[i];
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.width, size.width);
    EXPECT_EQ(frame.height, size.height);
    EXPECT_FALSE(frame.interlaced);
    EXPECT_EQ(frame.colours, 256);
    EXPECT_EQ(frame.delay, 10);
    EXPECT_EQ(frame.disposal, 1);
    ExpectFrameOf(frame, pictures[i], size.scale);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VideoOfTheGame,
                         testing::Values(RecordingSize{"Standard", kStandardScale, 240, 136, "Video Recorder: Standard"},
                                         RecordingSize{"Large", kLargeScale, 480, 272,
                                                       "Video Recorder: Large (for experts only)"}),
                         [](const testing::TestParamInfo<RecordingSize>& info) { return std::string(info.param.name); });

TEST_F(VideoRecorder, FirstFrameOnThe13thPassThenEvery14) {
  StartPlugin();
  StartRecording(kStandardScale);
  RecordFrames(3);
  EXPECT_EQ(capturePasses, (std::vector<int>{13, 27, 41}));
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 0.5f) << "the game runs at half speed between frames";
}

// DOWN+X held while a frame is encoded: the frame is finished and the next
// pass ends the recording.
TEST_F(VideoRecorder, DownCrossDuringACaptureEndsTheRecordingOnTheNextPass) {
  StartPlugin();
  StartRecording(kStandardScale);
  while (!MainThreadSuspended() && passes < kMaxPasses) Step();
  sim::SetPad(kStopKeys);
  while (MainThreadSuspended() && passes < kMaxPasses) Step();
  sim::SetPad(0);
  EXPECT_TRUE(Loop.videoRecording);
  ASSERT_EQ(pictures.size(), 1u);
  Step();
  EXPECT_FALSE(Loop.videoRecording);
  const std::vector<uint8_t> bytes = FileBytes(kFirstVideo);
  ASSERT_EQ(bytes.size(), 32 + FrameBytes(kStandardScale) + 1);
  EXPECT_EQ(bytes[bytes.size() - 1], ';');
  EXPECT_NE(bytes[bytes.size() - 2], ';');
  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.frames.size(), 1u);
}

TEST_F(VideoRecorder, StoppedBeforeItsFirstFrameIsHeaderAndTrailer) {
  StartPlugin();
  StartRecording(kStandardScale);
  StopWithDownCross();
  const std::vector<uint8_t> bytes = FileBytes(kFirstVideo);
  ASSERT_EQ(bytes.size(), 33u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  EXPECT_EQ(bytes.back(), ';');
  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.width, 240);
  EXPECT_EQ(gif.frames.size(), 0u);
  EXPECT_TRUE(gif.loopsForever);
}

// Each of the row's ways to stop gives the game normal speed, whatever it
// ran at before, and its display state back.
enum class StopWay { kDownCross, kCrossOnTheRow, kStopRequest };
struct Stop {
  const char* name;
  StopWay way;
};

void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }

class VideoStop : public VideoRecorder, public testing::WithParamInterface<Stop> {};

TEST_P(VideoStop, RestoresGameSpeedAndDisplay) {
  StartPlugin(2);
  sim::PokeFloat(At(kTimeScale), 0.3f);
  sim::Poke8(At(kDisplayStateA), 5);
  sim::Poke8(At(kDisplayStateB), 7);
  StartRecording(kStandardScale);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 0);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 2);
  RecordFrames(1);
  switch (GetParam().way) {
    case StopWay::kDownCross:
      StopWithDownCross();
      break;
    case StopWay::kCrossOnTheRow:
      Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
      Select(kVideoRecorderSlot);
      EXPECT_EQ(Line(4 + kVideoRecorderSlot).substr(9), "Stop Recording");
      Press(PSP_CTRL_RIGHT);  // the size stays while recording
      Press(PSP_CTRL_CROSS);
      break;
    case StopWay::kStopRequest:
      while (!MainThreadSuspended() && passes < kMaxPasses) Step();
      sim::SetPad(kStopKeys);
      while (MainThreadSuspended() && passes < kMaxPasses) Step();
      sim::SetPad(0);
      Step();
      break;
  }
  EXPECT_FALSE(Loop.videoRecording);
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 1.0f);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 5);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 7);
  EXPECT_FALSE(MainThreadSuspended());
  EXPECT_EQ(Recorder.scale, kStandardScale);
  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_GE(gif.frames.size(), 1u);
  if (!Menu.menuOpen) Press(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  Select(kVideoRecorderSlot);
  EXPECT_EQ(Line(4 + kVideoRecorderSlot).substr(9), "Video Recorder: Standard");
  EXPECT_TRUE(ScreenShows(" Next save to: /psp/photo/video2.gif"));
}

INSTANTIATE_TEST_SUITE_P(Ways, VideoStop,
                         testing::Values(Stop{"DownCross", StopWay::kDownCross},
                                         Stop{"CrossOnTheRow", StopWay::kCrossOnTheRow},
                                         Stop{"StopRequest", StopWay::kStopRequest}),
                         [](const testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

TEST_F(VideoRecorder, UnloadDuringARecordingLeavesADecodableFile) {
  StartPlugin();
  sim::PokeFloat(At(kTimeScale), 0.3f);
  StartRecording(kStandardScale);
  RecordFrames(1);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER | PSP_CTRL_UP);
  Hold(0);
  Press(PSP_CTRL_CROSS);
  Hold(0);
  ASSERT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 1.0f);
  // The game's HUD comes back too.
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 1);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 0);
  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.frames.size(), 1u);
  EXPECT_EQ(FileBytes(kFirstVideo).back(), ';');
}

TEST_F(VideoRecorder, GameThreadsVanishingLeaveADecodableFile) {
  StartPlugin();
  StartRecording(kStandardScale);
  RecordFrames(2);
  hostgame::ResetGame();
  Hold(0, 2);
  EXPECT_FALSE(Loop.videoRecording);
  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.frames.size(), 2u);
  EXPECT_EQ(FileBytes(kFirstVideo).size(), 32 + 2 * FrameBytes(kStandardScale) + 1);
}

// The stick fills while the second frame is written, at every cut point
// around the ends of its parts: the rest of its header, the palette, the
// codes, its terminator, its trailer and its first byte, which is written
// last over the first frame's trailer. The recording ends as a stop does,
// and the file is at every cut the first frame and a trailer, the old bytes
// unchanged, decodable, with what did fit of the second frame lying unused
// behind the trailer; once the stick takes the whole second frame, it is
// decoded too.
struct FrameCut {
  const char* name;
  int32_t fromFrameEnd;  // the stick takes the second frame's bytes but these (negative: more)
  uint32_t fromStart;    // or, where fromFrameEnd is 0, this many from its start
};

void PrintTo(const FrameCut& c, std::ostream* os) { *os << c.name; }

class VideoOnAFillingStick : public VideoRecorder, public testing::WithParamInterface<FrameCut> {};

TEST_P(VideoOnAFillingStick, KeepsEveryWholeFrameDecodable) {
  // Stored in order: the header but its first byte, the palette with the
  // minimum code size, the codes and the terminator, then the trailer and
  // the header's first byte: the frame's bytes and one more.
  const uint32_t takes = FrameBytes(kStandardScale) + 1;
  const FrameCut& cut = GetParam();
  const uint32_t room = cut.fromFrameEnd != 0 ? takes - static_cast<uint32_t>(cut.fromFrameEnd) : cut.fromStart;
  StartPlugin();
  sim::PokeFloat(At(kTimeScale), 0.3f);
  StartRecording(kStandardScale);
  RecordFrames(1);
  const std::vector<uint8_t> before = FileBytes(kFirstVideo);
  ASSERT_EQ(before.back(), ';') << "the file ends in its trailer between frames";
  sim::InjectFault(sim::Injected::ShortWrite, 1, room);
  for (int frame = 0; frame < 8 * kMaxPasses && Loop.videoRecording; ++frame) Step();
  EXPECT_FALSE(Loop.videoRecording);
  EXPECT_EQ(sim::PeekFloat(At(kTimeScale)), 1.0f);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 1);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 0);
  EXPECT_FALSE(MainThreadSuspended());
  const size_t frames = room >= takes ? 2 : 1;
  const std::vector<uint8_t> after = FileBytes(kFirstVideo);
  ASSERT_GE(after.size(), before.size());
  const size_t kept = frames == 1 ? before.size() : before.size() - 1;  // the second frame replaces the trailer
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + kept, after.begin())) << "the file before the cut";
  // Every byte goes on from the end of the file but the one written over
  // the old trailer.
  EXPECT_EQ(after.size(), before.size() + room - (room >= takes ? 1 : 0)) << "what the stick took, and no more";
  if (frames == 2) {
    EXPECT_EQ(after[before.size() - 1 + FrameBytes(kStandardScale)], ';') << "the second frame's trailer";
  }
  const DecodedGif gif = DecodeGif(HostFile(kFirstVideo));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.frames.size(), frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, VideoOnAFillingStick,
    testing::Values(FrameCut{"NothingMore", 0, 0}, FrameCut{"InTheHeader", 0, 7},
                    FrameCut{"AfterTheHeader", 0, 17}, FrameCut{"InThePalette", 0, 17 + 300},
                    FrameCut{"AfterThePalette", 0, 17 + 768}, FrameCut{"AfterTheMinimumCodeSize", 0, 17 + 769},
                    FrameCut{"AfterTheFirstCodeBuffer", 0, 17 + 769 + 4096},
                    FrameCut{"InTheCodes", 0, 17 + 769 + 20000}, FrameCut{"BeforeTheLastCodes", 4, 0},
                    FrameCut{"BeforeTheTerminator", 3, 0}, FrameCut{"BeforeTheTrailer", 2, 0},
                    FrameCut{"BeforeTheFirstByte", 1, 0}, FrameCut{"TheWholeFrame", -1, 0},
                    FrameCut{"MoreThanTheFrame", -100, 0}),
    [](const testing::TestParamInfo<FrameCut>& info) { return std::string(info.param.name); });

// A recording that cannot start leaves no file and changes nothing.
struct StartFault {
  const char* name;
  sim::Injected kind;
  uint32_t bytesTaken;
};

void PrintTo(const StartFault& c, std::ostream* os) { *os << c.name; }

class VideoStartOnAFailingStick : public VideoRecorder, public testing::WithParamInterface<StartFault> {};

TEST_P(VideoStartOnAFailingStick, RecordsNothing) {
  StartPlugin();
  Select(kVideoRecorderSlot);
  Press(PSP_CTRL_CROSS);
  sim::InjectFault(GetParam().kind, 1, GetParam().bytesTaken);
  Press(PSP_CTRL_CROSS);
  EXPECT_FALSE(Loop.videoRecording);
  EXPECT_EQ(Loop.nextVideoNumber, 1);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  EXPECT_TRUE(Menu.menuOpen);
  EXPECT_FALSE(std::filesystem::exists(HostFile(kFirstVideo)));
  EXPECT_EQ(sim::Peek8(At(kDisplayStateA)), 1);
  EXPECT_EQ(sim::Peek8(At(kDisplayStateB)), 0);
  EXPECT_FALSE(MainThreadSuspended());
}

INSTANTIATE_TEST_SUITE_P(Faults, VideoStartOnAFailingStick,
                         testing::Values(StartFault{"FileOpen", sim::Injected::FileOpen, 0},
                                         StartFault{"ShortHeader", sim::Injected::ShortWrite, 10}),
                         [](const testing::TestParamInfo<StartFault>& info) { return std::string(info.param.name); });

}  // namespace
