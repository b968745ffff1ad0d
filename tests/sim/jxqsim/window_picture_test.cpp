// The window's picture: every console pixel becomes a 2x2 block in the
// visual's channel layout, rows keep the image's stride, and a display that
// points outside memory shows black.
#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console_fixture.h"
#include "window_picture.h"

namespace {

constexpr uint32_t kDisplay = 0x04178000;
constexpr int kWidth = 960, kHeight = 544;
constexpr int kStride = 1000;  // words per image row, wider than the picture
constexpr uint32_t kUntouched = 0xDEADBEEF;

struct Layout {
  jxqsim::PixelLayout layout;
  uint32_t expected;  // what the console's 0x00302010 (red 0x10, green 0x20, blue 0x30) becomes
};

constexpr Layout kLayouts[] = {
    {{16, 8, 0}, 0x00102030},  // the usual 24-bit visual: red high
    {{0, 8, 16}, 0x00302010},  // red low, as the console keeps it
    {{24, 16, 8}, 0x10203000},
};

class WindowPictureTest : public ConsoleTest {
 protected:
  void Pixel(int x, int y, uint32_t word) { sim::Poke32(kDisplay + static_cast<uint32_t>(y * 512 + x) * 4, word); }
  std::vector<uint32_t> image = std::vector<uint32_t>(static_cast<size_t>(kStride) * kHeight, kUntouched);
};

TEST_F(WindowPictureTest, EachPixelBecomesABlockInTheVisualsLayout) {
  const int places[][2] = {{0, 0}, {479, 0}, {0, 271}, {479, 271}, {200, 100}};
  for (const auto& place : places) Pixel(place[0], place[1], 0xFF302010);
  for (const Layout& layout : kLayouts) {
    jxqsim::DrawDoubledDisplay(image.data(), kStride, layout.layout);
    for (const auto& place : places) {
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          size_t at = static_cast<size_t>(place[1] * 2 + dy) * kStride + place[0] * 2 + dx;
          EXPECT_EQ(image[at], layout.expected) << place[0] << "," << place[1] << " +" << dx << "," << dy;
        }
      }
    }
    EXPECT_EQ(image[static_cast<size_t>(2) * kStride + 2], 0u) << "a black pixel beside them";
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = kWidth; x < kStride; ++x) ASSERT_EQ(image[static_cast<size_t>(y) * kStride + x], kUntouched) << x << "," << y;
  }
}

TEST_F(WindowPictureTest, ADisplayOutsideMemoryShowsBlack) {
  Pixel(10, 10, 0x00FFFFFF);
  for (int width : {512, 100}) {
    sim::SetDisplayBuffer(width == 512 ? 0x00100000 : kDisplay, width, 3);
    std::fill(image.begin(), image.end(), kUntouched);
    jxqsim::DrawDoubledDisplay(image.data(), kStride, kLayouts[0].layout);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(image[static_cast<size_t>(y) * kStride + x], 0u) << width << ": " << x << "," << y;
    }
  }
  EXPECT_FALSE(sim::Faulted()) << "looking at the display is no access of the console's";
}

}  // namespace
