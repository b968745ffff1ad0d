// The recorder's frames against a plain encoder written here, which walks the
// palette entry by entry for every search and packs the codes bit by bit:
// the stand-in game's pictures and synthetic ones that drive every path of
// the recorder's search (all colours different, noise, gradients, colours
// crowded together, a few colours with specks), in both sizes. After every
// frame the whole file and the shared PseudoRandom state must be the same.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "capture/gif_records.h"
#include "capture/video_recorder.h"
#include "capture_console.h"
#include "synthetic_pictures.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "harness/harness.h"
#include "script/pseudo_random.h"

namespace {

// Frames go through two encoders and are compared byte for byte. The fixture starts the game and
// plug-in, and each test case puts a picture on display, reads it back, lets the recorder append a
// frame and has PlainEncoder encode the same picture. The plain encoder derives brightening levels
// first, then the palette, then the codes, taking random draws in a fixed order. Its generator
// state is copied once after the video is opened and then runs on from frame to frame, so one draw
// too many or too few shifts everything after it.
constexpr char kVideo[] = "ms0:/psp/photo/video1.gif";

// ---- The plain encoder ----------------------------------------------------

struct PlainEncoder {
  uint32_t state;          // the PseudoRandom state it draws from
  uint8_t palette[256][3];
  uint8_t level[256];      // the picture's brightening

  // Steps the generator with 32-bit wraparound and drops the top bit, so the result is never
  // negative and the remainders taken from it are valid coordinates.
  int Draw() {
    state = state * 0xBB40E62Du + 1u;
    return static_cast<int>(state & 0x7FFFFFFFu);
  }

  // Visits every entry from a random start, wrapping round; the first of
  // equally near entries wins, and encoding stops at the first closer than 16.
  int Nearest(uint32_t pixel, bool encoding, int* distance) {
    const int r = level[pixel & 0xFF], g = level[(pixel >> 8) & 0xFF], b = level[(pixel >> 16) & 0xFF];
    const int start = Draw() & 0xFF;
    // 9999 lies above the largest possible distance, 3 * 255 = 765, so the first entry visited is
    // always accepted.
    int best = 9999, result = 0;
    for (int i = 0; i < 256; ++i) {
      const int e = (start + i) & 0xFF;
      const int dr = std::abs(palette[e][0] - r);
      // Red alone is a lower bound of the whole distance, so this skip saves work without changing
      // which entry wins.
      if (dr >= best) continue;
      const int d = dr + std::abs(palette[e][1] - g) + std::abs(palette[e][2] - b);
      if (d >= best) continue;
      result = e;
      // Leaves without writing distance, which is why only the encoding calls, which pass null,
      // may take this way out.
      if (encoding && d < 16) return e;
      best = d;
    }
    if (distance != nullptr) *distance = best;
    return result;
  }

  // Samples 8191 random pixels and writes those the palette does not yet serve over random
  // entries. Later samples may overwrite earlier ones, so the result depends on the order of the
  // draws.
  void BuildPalette(const Picture& picture) {
    std::memset(palette, 0, sizeof palette);
    for (int i = 1; i <= 8191; ++i) {
      const int x = Draw() % 480;
      const int y = Draw() % 272;
      const uint32_t pixel = picture[y * kWidth + x];
      int distance = 0;
      Nearest(pixel, false, &distance);
      // The tolerance grows from 0 to 7 as i rises: sample 500 is skipped only on an exact match,
      // sample 7500 already at distance 7. A skipped sample makes three draws, a stored one four.
      if (i / 1024 >= distance) continue;
      const int e = Draw() & 0xFF;
      palette[e][0] = level[pixel & 0xFF];
      palette[e][1] = level[(pixel >> 8) & 0xFF];
      palette[e][2] = level[(pixel >> 16) & 0xFF];
    }
  }

  // One frame's bytes: header, palette, minimum code size, the codes in
  // sub-blocks of up to 255 bytes, the block terminator.
  std::vector<uint8_t> Frame(const Picture& picture, int scale) {
    const int whiteLevel = ReferenceWhiteLevel(picture);
    // Scales levels so that whiteLevel reaches full brightness: with 200, level 100 becomes 128
    // and level 200 gives 256, capped at 255. This must come before BuildPalette, which reads the
    // table.
    for (int c = 0; c < 256; ++c) level[c] = static_cast<uint8_t>(std::min(255, c * 256 / whiteLevel));
    const auto header = GifFrameHeader(static_cast<uint32_t>(480 / scale), static_cast<uint32_t>(272 / scale));
    BuildPalette(picture);
    std::vector<uint8_t> bytes(kGifFrameHeaderBytes + sizeof palette + 1);
    std::memcpy(bytes.data(), header.bytes, kGifFrameHeaderBytes);
    std::memcpy(bytes.data() + kGifFrameHeaderBytes, palette, sizeof palette);
    bytes.back() = 8;
    std::vector<uint8_t> block;
    uint8_t mask = 0;
    auto code = [&](uint32_t value) {
      for (int bit = 0; bit < 9; ++bit) {
        if (mask == 0) {
          // A full block is flushed only when another byte is needed, so the block left at the end
          // holds 1 to 255 bytes and is never empty.
          if (block.size() == 255) {
            bytes.push_back(255);
            bytes.insert(bytes.end(), block.begin(), block.end());
            block.clear();
          }
          block.push_back(0);
          mask = 1;
        }
        if (value & (1u << bit)) block.back() |= mask;
        // The cast drops the bit shifted out of the byte, so after the eighth bit the mask is 0
        // and the next bit opens a new byte.
        mask = static_cast<uint8_t>(mask << 1);
      }
    };
    for (int y = 0; y < 272; y += scale) {
      for (int x = 0; x < 480; x += scale) {
        // Clearing at least every 128 pixels keeps a decoder's table below 512 entries, so its
        // codes stay 9 bits wide and no real LZW compression is needed.
        if (x % 128 == 0) code(256);
        code(static_cast<uint32_t>(Nearest(picture[y * kWidth + x], true, nullptr)));
      }
    }
    code(257);
    // At scale 2 there are 244 * 136 + 1 = 33185 codes in 37334 bytes: 146 full blocks and a last
    // one of 104.
    bytes.push_back(static_cast<uint8_t>(block.size()));
    bytes.insert(bytes.end(), block.begin(), block.end());
    bytes.push_back(0);
    return bytes;
  }
};

Picture Synthetic(SyntheticPicture kind, int frame) {
  Picture picture(kWidth * kHeight);
  DrawSyntheticPicture(kind, frame, picture.data());
  return picture;
}

struct Corpus {
  const char* name;
  SyntheticPicture kind;  // kStandIn: the game's own picture
  int32_t scale;
  int frames;
};

void PrintTo(const Corpus& c, std::ostream* os) { *os << c.name; }

class VideoIdentity : public CaptureConsole, public testing::WithParamInterface<Corpus> {
 protected:
  void SetUp() override {
    CaptureConsole::SetUp();
    ASSERT_TRUE(harness::StartGame(1));
    harness::StartPlugin(harness::PluginStart::Globals);
    sim::RunFrames(100);
    ASSERT_TRUE(QueryFrameBuffer());
    sceIoMkdir("ms0:/PSP", 0777);
    sceIoMkdir("ms0:/PSP/PHOTO", 0777);
  }
  // Closes the file before the console goes down, also when a failed assertion has left the test
  // early.
  void TearDown() override {
    CloseVideo();
    CaptureConsole::TearDown();
  }
  void Show(const Picture& picture) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Display lines are kDisplayStride pixels apart, four bytes each, while a Picture packs
        // its lines kWidth apart.
        sim::Poke32(kGameDisplayBuffer + static_cast<uint32_t>(x + kDisplayStride * y) * 4, picture[y * kWidth + x]);
      }
    }
  }
};

TEST_P(VideoIdentity, FramesAndGeneratorMatchThePlainEncoder) {
  const Corpus& corpus = GetParam();
  Recorder.scale = corpus.scale;
  ASSERT_TRUE(OpenVideo(kVideo));
  PlainEncoder plain{PseudoRandom.state, {}, {}};
  const auto header = GifHeader(static_cast<uint32_t>(480 / corpus.scale), static_cast<uint32_t>(272 / corpus.scale));
  std::vector<uint8_t> expected(std::begin(header.bytes), std::end(header.bytes));
  for (int frame = 0; frame < corpus.frames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (corpus.kind == SyntheticPicture::kStandIn) {
      Hold(PSP_CTRL_UP | (frame % 2 == 0 ? PSP_CTRL_LEFT : PSP_CTRL_RIGHT), 14);  // the player walks and turns
    } else {
      Show(Synthetic(corpus.kind, frame));
    }
    // Read before the capture, because the recorder draws its progress marks on the display.
    const Picture picture = ReadPicture();
    ASSERT_TRUE(CaptureVideoFrame());
    const std::vector<uint8_t> bytes = plain.Frame(picture, corpus.scale);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    // The trailer goes on a copy, since the next frame starts where the trailer stood.
    std::vector<uint8_t> file = expected;
    file.push_back(';');
    const std::vector<uint8_t> actual = FileBytes(kVideo);
    ASSERT_EQ(actual.size(), file.size());
    size_t first = 0;
    while (first < file.size() && actual[first] == file[first]) ++first;
    ASSERT_EQ(first, file.size()) << "the first byte that differs";
    ASSERT_EQ(PseudoRandom.state, plain.state) << "the shared generator";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, VideoIdentity,
    testing::Values(Corpus{"StandInStandard", SyntheticPicture::kStandIn, kStandardScale, 4},
                    Corpus{"StandInLarge", SyntheticPicture::kStandIn, kLargeScale, 2},
                    Corpus{"AllDifferentStandard", SyntheticPicture::kAllDifferent, kStandardScale, 2},
                    Corpus{"AllDifferentLarge", SyntheticPicture::kAllDifferent, kLargeScale, 1},
                    Corpus{"NoiseStandard", SyntheticPicture::kNoise, kStandardScale, 2},
                    Corpus{"NoiseLarge", SyntheticPicture::kNoise, kLargeScale, 1},
                    Corpus{"GradientStandard", SyntheticPicture::kGradient, kStandardScale, 2},
                    Corpus{"GradientLarge", SyntheticPicture::kGradient, kLargeScale, 1},
                    Corpus{"CrowdedStandard", SyntheticPicture::kCrowded, kStandardScale, 1},
                    Corpus{"CrowdedLarge", SyntheticPicture::kCrowded, kLargeScale, 1},
                    Corpus{"FlatRedStandard", SyntheticPicture::kFlatRed, kStandardScale, 1},
                    Corpus{"FlatRedLarge", SyntheticPicture::kFlatRed, kLargeScale, 1},
                    Corpus{"SpecksStandard", SyntheticPicture::kSpecks, kStandardScale, 2},
                    Corpus{"SpecksLarge", SyntheticPicture::kSpecks, kLargeScale, 1}),
    [](const testing::TestParamInfo<Corpus>& info) { return std::string(info.param.name); });

}  // namespace
