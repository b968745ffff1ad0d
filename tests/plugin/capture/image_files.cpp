/*
 * Decodes a BMP or GIF on the host into plain structs whose pixels can be compared one by one.
 * DecodeBmp loads the picture whole and packs it into colour words. DecodeGif walks the file's
 * records in order: ReadExtension fills in a pending frame, ReadImage adds its geometry, palette
 * and indices, and the finished frame joins the list. On failure ok stays false.
 */
#include "image_files.h"

#include <gif_lib.h>
#include <stb_image.h>

#include <cstring>

DecodedBmp DecodeBmp(const std::string& hostPath) {
  DecodedBmp bmp;
  // The 3 makes stb_image deliver three bytes per pixel whatever the file holds, while channels
  // still receives the file's own count.
  stbi_uc* data = stbi_load(hostPath.c_str(), &bmp.width, &bmp.height, &bmp.channels, 3);
  if (data == nullptr) return bmp;
  bmp.ok = true;
  bmp.pixels.resize(static_cast<size_t>(bmp.width) * bmp.height);
  for (size_t i = 0; i < bmp.pixels.size(); ++i) {
    // Bytes 1, 2, 3 become 0x030201.
    bmp.pixels[i] = data[3 * i] | data[3 * i + 1] << 8 | data[3 * i + 2] << 16;
  }
  stbi_image_free(data);
  return bmp;
}

namespace {

// Reads one extension: the graphic control block's delay and disposal for
// the next frame, and the application block that asks to loop forever.
bool ReadExtension(GifFileType* file, DecodedFrame& next, bool& loopsForever) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(file, &code, &block) != GIF_OK) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
    GraphicsControlBlock control;
    if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) return false;
    next.delay = control.DelayTime;
    next.disposal = control.DisposalMode;
  }
  const bool application = code == APPLICATION_EXT_FUNC_CODE && block != nullptr && block[0] == 11 &&
                           std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
  // The remaining sub-blocks must be read up to the null one, or the next record would start
  // inside this extension. The loop count arrives here, in the sub-block after the application
  // name.
  for (;;) {
    if (DGifGetExtensionNext(file, &block) != GIF_OK) return false;
    if (block == nullptr) return true;
    if (application && block[0] == 3 && block[1] == 1 && block[2] == 0 && block[3] == 0) loopsForever = true;
  }
}

bool ReadImage(GifFileType* file, DecodedFrame& frame) {
  if (DGifGetImageDesc(file) != GIF_OK) return false;
  const GifImageDesc& desc = file->Image;
  frame.left = desc.Left;
  frame.top = desc.Top;
  frame.width = desc.Width;
  frame.height = desc.Height;
  frame.interlaced = desc.Interlace;
  if (const ColorMapObject* map = desc.ColorMap) {
    frame.colours = map->ColorCount;
    for (int c = 0; c < map->ColorCount; ++c) {
      const GifColorType& colour = map->Colors[c];
      frame.palette.push_back(colour.Red | colour.Green << 8 | colour.Blue << 16);
    }
  }
  frame.indices.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    if (DGifGetLine(file, frame.indices.data() + static_cast<size_t>(y) * frame.width, frame.width) != GIF_OK) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Record by record, so that a file of the header and the trailer alone,
// which has no frame to slurp, reads as what it is.
DecodedGif DecodeGif(const std::string& hostPath) {
  DecodedGif gif;
  int error = 0;
  GifFileType* file = DGifOpenFileName(hostPath.c_str(), &error);
  if (file == nullptr) {
    gif.error = GifErrorString(error);
    return gif;
  }
  gif.width = file->SWidth;
  gif.height = file->SHeight;
  gif.hasGlobalPalette = file->SColorMap != nullptr;
  DecodedFrame next;
  for (;;) {
    GifRecordType type;
    bool read = DGifGetRecordType(file, &type) == GIF_OK;
    if (read && type == TERMINATE_RECORD_TYPE) {
      gif.ok = true;
      break;
    }
    if (read && type == EXTENSION_RECORD_TYPE) {
      read = ReadExtension(file, next, gif.loopsForever);
    } else if (read && type == IMAGE_DESC_RECORD_TYPE) {
      read = ReadImage(file, next);
      if (read) gif.frames.push_back(std::move(next));
      // The reset keeps one frame's delay and disposal from leaking into the next: a frame without
      // a control block shows -1 for both.
      next = DecodedFrame();
    } else {
      read = false;
    }
    if (!read) {
      // The error has to be read before DGifCloseFile frees file. Frames completed earlier stay in
      // the list.
      gif.error = GifErrorString(file->Error);
      break;
    }
  }
  DGifCloseFile(file, &error);
  return gif;
}
