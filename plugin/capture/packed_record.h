// A tiny byte packer for the fixed headers of the capture files. Headers are
// packed field by field at compile time, so each header's size is checked
// by a static_assert where it is defined, and the file writers copy the
// finished bytes out in one write.
#pragma once

#include <cstdint>

template <uint32_t Size>
struct PackedRecord {
  uint8_t bytes[Size];  // the record as it goes into the file
  uint32_t length;      // bytes packed so far; Size once the record is complete
};

template <uint32_t Size>
constexpr void Pack8(PackedRecord<Size>& record, uint32_t value) {
  record.bytes[record.length++] = static_cast<uint8_t>(value);
}

// Multi-byte fields of both file formats are little-endian.
template <uint32_t Size>
constexpr void Pack16(PackedRecord<Size>& record, uint32_t value) {
  Pack8(record, value);
  Pack8(record, value >> 8);
}

template <uint32_t Size>
constexpr void Pack32(PackedRecord<Size>& record, uint32_t value) {
  Pack16(record, value);
  Pack16(record, value >> 16);
}

// The characters of text without its terminator.
template <uint32_t Size>
constexpr void PackText(PackedRecord<Size>& record, const char* text) {
  while (*text != '\0') Pack8(record, static_cast<uint8_t>(*text++));
}
