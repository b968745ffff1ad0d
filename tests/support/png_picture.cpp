/*
 * Decodes a PNG into tightly packed RGB bytes and counts the pixels of one exact colour.
 */
#include "png_picture.h"

int Picture::Count(png_byte r, png_byte g, png_byte b) const {
  int n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
  return n;
}

Picture ReadPng(const std::string& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  p.read = png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
  // The size is filled in even when decoding the pixels failed, so check read first.
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  return p;
}
