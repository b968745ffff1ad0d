// The code stream of a GIF frame: 9-bit codes packed from the least
// significant bit of each byte upwards, in data sub-blocks of a length byte
// and up to 255 bytes. Full sub-blocks collect in a fixed buffer that goes to
// the file when it is full and at the flush.
#pragma once

#include <cstdint>

#include "capture/capture_file.h"

constexpr int kCodeBits = 9;
constexpr uint32_t kClearCode = 256;
constexpr uint32_t kEndCode = 257;

constexpr uint32_t kSubBlockBytes = 256;  // length byte and 255 data bytes
constexpr uint32_t kCodeBufferBytes = 16 * kSubBlockBytes;

struct CodeWriter {
  uint8_t buffer[kCodeBufferBytes];  // finished sub-blocks, then the current one
  uint32_t used;                     // bytes of buffer in use
  uint32_t block;                    // index of the current sub-block's length byte, set when it is done
  uint32_t pending;                  // bits of codes not yet in a byte, the earliest lowest
  uint32_t pendingBits;              // how many: fewer than 8 between codes
};

// An empty current sub-block (length 0) and nothing pending.
void ResetCodeWriter(CodeWriter& writer);
// Appends one byte of codes: a full sub-block is closed first, and a full
// buffer goes to file; a short write there leaves the file not whole, which
// the caller checks.
void StartSubBlock(CodeWriter& writer, CaptureFile& file);
inline void PutCodeByte(CodeWriter& writer, CaptureFile& file, uint8_t byte) {
  if (writer.used - writer.block == kSubBlockBytes) StartSubBlock(writer, file);
  writer.buffer[writer.used++] = byte;
}

// Appends one code, least significant bit first, each byte as soon as its
// eight bits are known. Fewer than 8 bits wait between codes, so each code
// completes one byte or two.
inline void WriteCode(CodeWriter& writer, CaptureFile& file, uint32_t code) {
  uint32_t pending = writer.pending | code << writer.pendingBits;
  uint32_t bits = writer.pendingBits + kCodeBits;
  do {
    PutCodeByte(writer, file, static_cast<uint8_t>(pending));
    pending >>= 8;
    bits -= 8;
  } while (bits >= 8);
  writer.pending = pending;
  writer.pendingBits = bits;
}
// Writes what the buffer holds, with the last bits pending in a byte of
// their own, the current sub-block last (it holds at least one data byte
// once a code was written).
bool FlushCodeWriter(CodeWriter& writer, CaptureFile& file);
