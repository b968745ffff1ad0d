// Names of the MIPS relocation types, for messages.
#pragma once

#include <cstdint>
#include <string>

namespace jxqpack {

// "R_MIPS_HI16 (5)", or "type 45" for one without a name here.
std::string RelocationName(uint32_t type);

}  // namespace jxqpack
