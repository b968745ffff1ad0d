/*
 * Packs codes bit by bit into length-prefixed sub-blocks and hands them to the file a buffer at a
 * time, with a reset before a frame's first code and a flush after its last.
 */
#include "capture/code_writer.h"

namespace {

constexpr uint8_t kFullSubBlock = 255;
static_assert(kCodeBufferBytes % kSubBlockBytes == 0, "full sub-blocks fill the buffer exactly");

}  // namespace

void ResetCodeWriter(CodeWriter& writer) {
  writer.buffer[0] = 0;  // each data byte is cleared as it is started
  writer.used = 1;
  writer.block = 0;
  writer.mask = 0;
}

void WriteCode(CodeWriter& writer, CaptureFile& file, uint32_t code) {
  uint8_t* buffer = writer.buffer;
  for (int bit = 0; bit < kCodeBits; ++bit) {
    if (writer.mask == 0) {
      if (buffer[writer.block] == kFullSubBlock) {
        // Only a full sub-block can end at the buffer's last byte.
        if (writer.used == kCodeBufferBytes) {
          WriteCapture(file, buffer, writer.used);
          writer.used = 0;
        }
        writer.block = writer.used;
        buffer[writer.used++] = 0;
      }
      buffer[writer.block]++;
      buffer[writer.used++] = 0;
      writer.mask = 1;
    }
    if (code & (1u << bit)) buffer[writer.used - 1] |= writer.mask;
    // Shifting 0x80 gives 0x100, which the cast cuts to 0.
    writer.mask = static_cast<uint8_t>(writer.mask << 1);
  }
}

bool FlushCodeWriter(CodeWriter& writer, CaptureFile& file) { return WriteCapture(file, writer.buffer, writer.used); }
