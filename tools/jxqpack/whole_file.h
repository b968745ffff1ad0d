// Whole files in and out. A file is written under a temporary name beside
// its final one and renamed into place, so a failed write leaves neither a
// partial file nor a damaged earlier one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jxqpack {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* error);

}  // namespace jxqpack
