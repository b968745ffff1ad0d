/*
 * Closes the sub-blocks of a frame's codes and moves them to the file. A writer is reset before
 * the first code and flushed once after the last.
 */
#include "capture/code_writer.h"

namespace {

constexpr uint8_t kFullSubBlock = 255;
static_assert(kCodeBufferBytes % kSubBlockBytes == 0, "full sub-blocks fill the buffer exactly");

}  // namespace

void ResetCodeWriter(CodeWriter& writer) {
  writer.used = 1;
  writer.block = 0;
  writer.pending = 0;
  writer.pendingBits = 0;
}

// The finished sub-block's length byte is set now that it is full.
void StartSubBlock(CodeWriter& writer, CaptureFile& file) {
  writer.buffer[writer.block] = kFullSubBlock;
  if (writer.used == kCodeBufferBytes) {
    WriteCapture(file, writer.buffer, writer.used);
    writer.used = 0;
  }
  // The new length byte follows the finished sub-block, at 256 after the first, or takes index 0
  // once the buffer was written out.
  writer.block = writer.used++;
}

bool FlushCodeWriter(CodeWriter& writer, CaptureFile& file) {
  if (writer.pendingBits > 0) {
    PutCodeByte(writer, file, static_cast<uint8_t>(writer.pending));
    writer.pending = 0;
    writer.pendingBits = 0;
  }
  // The length leaves out its own byte: block 256 and used 300 give 43.
  writer.buffer[writer.block] = static_cast<uint8_t>(writer.used - writer.block - 1);
  return WriteCapture(file, writer.buffer, writer.used);
}
