// The fixed parts of the recorder's GIF files, packed field by field. All
// multi-byte fields are little-endian 16-bit.
#pragma once

#include <cstdint>

#include "capture/packed_record.h"

constexpr uint32_t kGifHeaderBytes = 32;
constexpr uint32_t kGifFrameHeaderBytes = 18;
constexpr uint32_t kGifPaletteBytes = 768;  // 256 entries of red, green, blue
constexpr uint8_t kGifMinimumCodeSize = 8;  // 8-bit pixels, so 9-bit codes
constexpr uint8_t kGifBlockTerminator = 0;
constexpr uint8_t kGifTrailer = 0x3B;       // ';'

// Logical screen, no global colour table, and the loop extension.
constexpr PackedRecord<kGifHeaderBytes> GifHeader(uint32_t width, uint32_t height) {
  PackedRecord<kGifHeaderBytes> h = {};
  PackText(h, "GIF89a");  // signature and version
  Pack16(h, width);       // logical screen width
  Pack16(h, height);      // logical screen height
  Pack8(h, 0x77);         // no global colour table; colour resolution 8 bits; not sorted; size field 7
  Pack8(h, 0);            // background colour index
  Pack8(h, 0);            // pixel aspect ratio not given
  Pack8(h, 0x21);         // extension introducer
  Pack8(h, 0xFF);         // application extension
  Pack8(h, 11);           // block size
  PackText(h, "NETSCAPE2.0");  // application identifier and code
  Pack8(h, 3);            // sub-block size
  Pack8(h, 1);            // loop sub-block
  Pack16(h, 0);           // loop count: 0, play forever
  Pack8(h, 0);            // block terminator
  return h;
}
static_assert(GifHeader(480, 272).length == kGifHeaderBytes, "the GIF header is 32 bytes");

// A frame's graphic control extension and image descriptor; its local colour
// table follows.
constexpr PackedRecord<kGifFrameHeaderBytes> GifFrameHeader(uint32_t width, uint32_t height) {
  PackedRecord<kGifFrameHeaderBytes> h = {};
  Pack8(h, 0x21);    // extension introducer
  Pack8(h, 0xF9);    // graphic control extension
  Pack8(h, 4);       // block size
  Pack8(h, 0x04);    // disposal method 1 (leave the frame in place), no user input, no transparent colour
  Pack16(h, 10);     // delay: 10 hundredths of a second
  Pack8(h, 0);       // transparent colour index
  Pack8(h, 0);       // block terminator
  Pack8(h, 0x2C);    // image separator
  Pack16(h, 0);      // left
  Pack16(h, 0);      // top
  Pack16(h, width);  // the logical screen width
  Pack16(h, height); // the logical screen height
  Pack8(h, 0x87);    // local colour table of 256 entries follows; not interlaced; not sorted
  return h;
}
static_assert(GifFrameHeader(480, 272).length == kGifFrameHeaderBytes, "a frame's header is 18 bytes");
