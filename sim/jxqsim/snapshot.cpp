/*
 * Copies the displayed picture out of simulated memory into packed RGB rows, then encodes them as
 * a PNG. The pixels are read before the file is created, so an unreadable display leaves no file
 * behind. If encoding or closing fails, the partial file is removed.
 */
#include "snapshot.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "console/console.h"

namespace jxqsim {
namespace {

// libpng reports errors through a long jump; this keeps its message.
struct PngFailure {
  std::string message;
};

// libpng requires that an error handler never return. The message is stored first, then the jump
// lands in EncodePng's setjmp.
void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngFailure*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Rows of RGB bytes from the display buffer's pixels (red in the low byte).
bool ReadDisplay(std::vector<png_byte>* rgb, std::string* error) {
  uint32_t address = sim::DisplayAddress();
  int stride = sim::DisplayWidth();
  const uint8_t* pixels = sim::MemoryAt(address, static_cast<uint32_t>(stride) * sim::kScreenHeight * 4);
  if (pixels == nullptr || stride < sim::kScreenWidth) {
    char text[96];
    std::snprintf(text, sizeof text, "the display buffer at 0x%08X (stride %d) is not in memory", address, stride);
    *error = text;
    return false;
  }
  rgb->resize(static_cast<size_t>(sim::kScreenWidth) * sim::kScreenHeight * 3);
  for (int y = 0; y < sim::kScreenHeight; ++y) {
    for (int x = 0; x < sim::kScreenWidth; ++x) {
      // Source rows are stride pixels apart, output rows only the visible width. With a stride of
      // 512, row 1 starts at byte 2048 here and at byte 1440 in the output. The fourth byte of
      // each pixel is dropped.
      const uint8_t* p = pixels + (static_cast<size_t>(y) * stride + x) * 4;
      png_byte* out = rgb->data() + (static_cast<size_t>(y) * sim::kScreenWidth + x) * 3;
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
    }
  }
  return true;
}

// Encodes the rows into an open file; libpng's errors land in the setjmp.
bool EncodePng(std::FILE* file, const std::vector<png_byte>& rgb, PngFailure* failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call resumes here with a non-zero value. Neither pointer is
  // reassigned between the setjmp and such an error, so both can still be destroyed.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, sim::kScreenWidth, sim::kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < sim::kScreenHeight; ++y) {
    png_write_row(png, rgb.data() + static_cast<size_t>(y) * sim::kScreenWidth * 3);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteSnapshot(const std::string& path, std::string* error) {
  std::vector<png_byte> rgb;
  if (!ReadDisplay(&rgb, error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = "cannot create " + path;
    return false;
  }
  PngFailure failure;
  bool encoded = EncodePng(file, rgb, &failure);
  // Closing flushes buffered data, so a write error may show up only here.
  bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    *error = "cannot write " + path + (failure.message.empty() ? "" : ": " + failure.message);
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace jxqsim
