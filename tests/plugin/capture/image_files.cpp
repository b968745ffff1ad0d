#include "image_files.h"

#include <gif_lib.h>

#include <cstring>

#include <stb_image.h>

DecodedBmp DecodeBmp(const std::string& hostPath) {
  DecodedBmp bmp;
  stbi_uc* data = stbi_load(hostPath.c_str(), &bmp.width, &bmp.height, &bmp.channels, 3);
  if (data == nullptr) return bmp;
  bmp.ok = true;
  bmp.pixels.resize(static_cast<size_t>(bmp.width) * bmp.height);
  for (size_t i = 0; i < bmp.pixels.size(); ++i) {
    bmp.pixels[i] = data[3 * i] | data[3 * i + 1] << 8 | data[3 * i + 2] << 16;
  }
  stbi_image_free(data);
  return bmp;
}

namespace {

bool IsLoopBlock(const ExtensionBlock* blocks, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    const ExtensionBlock& app = blocks[i];
    const ExtensionBlock& data = blocks[i + 1];
    if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
        std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1 &&
        data.Bytes[1] == 0 && data.Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

DecodedGif DecodeGif(const std::string& hostPath) {
  DecodedGif gif;
  int error = 0;
  GifFileType* file = DGifOpenFileName(hostPath.c_str(), &error);
  if (file == nullptr) {
    gif.error = GifErrorString(error);
    return gif;
  }
  if (DGifSlurp(file) != GIF_OK) {
    gif.error = GifErrorString(file->Error);
    DGifCloseFile(file, &error);
    return gif;
  }
  gif.ok = true;
  gif.width = file->SWidth;
  gif.height = file->SHeight;
  gif.hasGlobalPalette = file->SColorMap != nullptr;
  gif.loopsForever = IsLoopBlock(file->ExtensionBlocks, file->ExtensionBlockCount);
  for (int i = 0; i < file->ImageCount; ++i) {
    const SavedImage& image = file->SavedImages[i];
    DecodedFrame frame;
    frame.left = image.ImageDesc.Left;
    frame.top = image.ImageDesc.Top;
    frame.width = image.ImageDesc.Width;
    frame.height = image.ImageDesc.Height;
    frame.interlaced = image.ImageDesc.Interlace;
    if (const ColorMapObject* map = image.ImageDesc.ColorMap) {
      frame.colours = map->ColorCount;
      for (int c = 0; c < map->ColorCount; ++c) {
        const GifColorType& colour = map->Colors[c];
        frame.palette.push_back(colour.Red | colour.Green << 8 | colour.Blue << 16);
      }
    }
    frame.indices.assign(image.RasterBits, image.RasterBits + frame.width * frame.height);
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(file, i, &control) == GIF_OK) {
      frame.delay = control.DelayTime;
      frame.disposal = control.DisposalMode;
    }
    if (IsLoopBlock(image.ExtensionBlocks, image.ExtensionBlockCount)) gif.loopsForever = true;
    gif.frames.push_back(std::move(frame));
  }
  DGifCloseFile(file, &error);
  return gif;
}
