#include "sample_stick.h"

#include <filesystem>
#include <fstream>

namespace jxqsim {

// Each cheat writes game memory with a setter, at a build-1 address (which
// the plug-in moves for build 2) or beside the player's or the vehicle's
// object. The vehicle cheat does nothing on foot.
const char kSampleCheats[] =
    "// Sample user cheats: DOWN past the last row of the first page shows them.\r\n"
    "#cheat Never wanted\r\n"
    "setint(pplayer + 0x910, 0);\r\n"
    "#cheat Midnight\r\n"
    "setchar(0x08BB3B40, 0, 0);\r\n"
    "#cheat Slow motion\r\n"
    "setfloat(0x08BB3B58, 0.5);\r\n"
    "#off\r\n"
    "setfloat(0x08BB3B58, 1.0);\r\n"
    "#cheat Repair the vehicle\r\n"
    "setfloat(pcar + 0x27C, 1000.0);\r\n";

bool SeedSampleStick(const std::string& memoryStick, std::string* error) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(memoryStick) / "cheats" / "jxq";
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::ofstream file(folder / "cheats.txt", std::ios::binary | std::ios::trunc);
  file.write(kSampleCheats, sizeof kSampleCheats - 1);
  file.close();
  if (ec || !file) {
    *error = "cannot write the sample cheat file into " + folder.string();
    return false;
  }
  return true;
}

}  // namespace jxqsim
