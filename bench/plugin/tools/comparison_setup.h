// The memory comparison's benchmark setup, shared by the callgrind benchmark
// (comparison_bench) and the console instruction count under qemu-mipsel
// (measure-mipsel): capture files of kSearchedBytes each (the search then
// ends at their end with "error reading file ", which costs nothing), in
// the search's dearest common shape: every capture's test is evaluated at
// every address and only the last one fails, so no address is listed.
#pragma once

#include <cstdint>

#include "tools/value_type.h"

constexpr uint32_t kSearchedBytes = 1u << 20;

// The console booted with the stand-in game on a temporary stick holding
// `captures` capture files, the tests set up, CROSS held so that the closing
// prompt ends at once and CIRCLE never aborts; removed with the record.
class CaptureStick {
 public:
  CaptureStick(int captures, ValueType type);
  ~CaptureStick();
  CaptureStick(const CaptureStick&) = delete;
  CaptureStick& operator=(const CaptureStick&) = delete;
};
