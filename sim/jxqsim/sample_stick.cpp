/*
 * Creates the cheat folder under the stick's host folder and writes the built-in sample text
 * there, replacing an existing file.
 */
#include "sample_stick.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace jxqsim {

bool SeedSampleStick(const std::string& memoryStick, std::string* error) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(memoryStick) / "cheats" / "jxq";
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::ofstream file(folder / "cheats.txt", std::ios::binary | std::ios::trunc);
  file.write(kSampleCheats, static_cast<std::streamsize>(std::strlen(kSampleCheats)));
  // Closing flushes the text, so the check below also catches a failed flush.
  file.close();
  if (ec || !file) {
    *error = "cannot write the sample cheat file into " + folder.string();
    return false;
  }
  return true;
}

}  // namespace jxqsim
