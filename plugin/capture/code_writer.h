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
  uint32_t block;                    // index of the current sub-block's length byte
  uint8_t mask;                      // next bit to set in the last data byte; 0 starts a new byte
};

// An empty current sub-block (length 0) and mask 0.
void ResetCodeWriter(CodeWriter& writer);
// Appends one code, least significant bit first. A full buffer goes to file;
// a short write there leaves the file not whole, which the caller checks.
void WriteCode(CodeWriter& writer, CaptureFile& file, uint32_t code);
// Writes what the buffer holds, the current sub-block last (it holds at
// least one data byte once a code was written).
bool FlushCodeWriter(CodeWriter& writer, CaptureFile& file);
