// The element types a search reads from the captures. The first four are
// the console's ValueType entries, in its order; the unsigned ones read the
// same widths zero-extended and compare without sign.
#pragma once

#include <cstdint>

namespace jxqcapture {

enum class ValueForm : uint8_t { kSigned, kUnsigned, kFloat };

struct ScanType {
  const char* name;  // as --type takes it
  int size;          // bytes, and the step of an aligned search
  ValueForm form;
  int valueType;     // the console's ValueType with the same width and setter
};

// Null when name is no type.
const ScanType* FindScanType(const char* name);
// The names, "char|short|..." for messages and usage.
const char* ScanTypeNames();
const ScanType& DefaultScanType();  // char, as the console starts

// The console's float rule: 0, or magnitudes above 2^-103 and up to
// 4278189824.0. Negative zero, infinities, NaNs, denormals and values out
// of that band never take part in a float test.
inline bool IsPlausibleFloatBits(uint32_t bits) {
  return bits == 0 || bits - 0x0C000001u <= 0x4F7EFFFFu - 0x0C000001u ||
         bits - 0x8C000001u <= 0xCF7EFFFFu - 0x8C000001u;
}

}  // namespace jxqcapture
