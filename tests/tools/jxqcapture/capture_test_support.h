// What jxqcapture's tests share: running a command in-process with its
// output and messages kept, and a temporary folder of capture files that
// are full size but sparse, so a case writes only the bytes it cares about.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace jxqcapture_test {

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

// The name of a table row: its `name` member.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// RunJxqcapture on the words, as the program would run them.
Outcome Jxqcapture(const std::vector<std::string>& words);

// The listed addresses of a CSV search output, in order.
std::vector<std::string> CsvAddresses(const std::string& csv);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A capture file of zeros (full size unless told) with bytes placed at
// console addresses.
struct CapturePatch {
  uint32_t address;
  std::vector<uint8_t> bytes;
};
void WriteSparseCapture(const std::string& path, const std::vector<CapturePatch>& patches, uint64_t size = 0x1C00000);

template <class T>
CapturePatch Put(uint32_t address, T value) {
  CapturePatch patch{address, std::vector<uint8_t>(sizeof value)};
  std::memcpy(patch.bytes.data(), &value, sizeof value);
  return patch;
}

}  // namespace jxqcapture_test
