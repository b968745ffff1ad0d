// The picture on display, saved as a PNG file of the 480x272 visible area.
#pragma once

#include <string>

namespace jxqsim {

bool WriteSnapshot(const std::string& path, std::string* error);

}  // namespace jxqsim
