// Pad button names as scenarios write them: UP, CROSS, L1+UP, ...
#pragma once

#include <cstdint>
#include <string>

namespace jxqsim {

// Parses names joined by '+' into button bits; false on an unknown name.
bool ParseButtons(const std::string& text, uint32_t* buttons);

}  // namespace jxqsim
