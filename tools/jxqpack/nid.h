// A call's NID, the number by which the console's loader matches an import
// with the library's export: the first four bytes of the SHA-1 digest of
// the call's name, read as a little-endian word.
#pragma once

#include <cstdint>
#include <string_view>

namespace jxqpack {

uint32_t NidOf(std::string_view name);

}  // namespace jxqpack
