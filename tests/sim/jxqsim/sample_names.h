// The names of the cheats in the window's sample cheat file, in file order,
// as the User Cheats page shows them.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "sample_stick.h"

inline std::vector<std::string> SampleCheatNames() {
  std::vector<std::string> names;
  std::istringstream text(jxqsim::kSampleCheats);
  for (std::string line; std::getline(text, line);) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 6, "#cheat") != 0) continue;
    at += 6;
    if (at < line.size() && (std::isalpha(static_cast<unsigned char>(line[at])) || line[at] == '_')) continue;
    at = line.find_first_not_of(" \t", at);
    std::string name = at == std::string::npos ? "" : line.substr(at);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    names.push_back(name);
  }
  return names;
}
