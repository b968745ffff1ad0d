// Little-endian words in byte buffers: the console's files are little-endian
// whatever the host is.
#pragma once

#include <cstdint>
#include <vector>

namespace jxqpack {

inline uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

inline void Write16(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline void Write32(uint8_t* p, uint32_t value) {
  Write16(p, value);
  Write16(p + 2, value >> 16);
}

// True when [offset, offset + size) lies inside a buffer of `total` bytes,
// without overflowing.
inline bool Inside(uint64_t offset, uint64_t size, uint64_t total) { return offset <= total && size <= total - offset; }

}  // namespace jxqpack
