// The memory stick jxqsim's window starts on: fresh, with the project's
// example cheat file as the default cheat file, so the User Cheats page has
// something to switch on.
#pragma once

#include <string>

namespace jxqsim {

// examples/cheats.txt as it was when the build was configured.
extern const char kSampleCheats[];

// Writes kSampleCheats to ms0:/cheats/jxq/cheats.txt under the host folder
// `memoryStick`; false with `error` set when it cannot.
bool SeedSampleStick(const std::string& memoryStick, std::string* error);

}  // namespace jxqsim
