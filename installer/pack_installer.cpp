// Packages the installer: the program image, then the module file byte for
// byte, then the version as a 10-byte text padded with spaces. It checks
// that the installer will find the module where it was put, so the image
// must end where its section table says.
//
// Usage: pack_installer IMAGE MODULE VERSION OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "executable_layout.h"

namespace {

bool ReadWhole(const char* path, std::vector<uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return file.good() || file.eof();
}

int Refuse(const std::string& text) {
  std::fprintf(stderr, "pack_installer: %s\n", text.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Refuse("usage: pack_installer IMAGE MODULE VERSION OUTPUT");
  std::vector<uint8_t> image, module;
  if (!ReadWhole(argv[1], image) || image.empty()) return Refuse(std::string("cannot read ") + argv[1]);
  if (!ReadWhole(argv[2], module) || module.empty()) return Refuse(std::string("cannot read ") + argv[2]);
  std::string version = argv[3];
  if (version.empty() || version.size() > kTrailerSize) return Refuse("the version must be 1 to 10 characters");

  int64_t imageEnd = ProgramImageEnd(image.data(), image.size() < kImageHeadSize ? image.size() : kImageHeadSize);
  if (imageEnd != static_cast<int64_t>(image.size())) {
    return Refuse(std::string(argv[1]) + " does not end where its section table says (" + std::to_string(imageEnd) +
                  " of " + std::to_string(image.size()) + " bytes); strip it");
  }

  std::vector<uint8_t> packed = image;
  packed.insert(packed.end(), module.begin(), module.end());
  version.resize(kTrailerSize, ' ');
  packed.insert(packed.end(), version.begin(), version.end());

  ExecutableLayout layout{};
  size_t headLength = packed.size() < kImageHeadSize ? packed.size() : kImageHeadSize;
  LayoutFault fault = ReadExecutableLayout(packed.data(), headLength, static_cast<int64_t>(packed.size()),
                                           packed.data() + packed.size() - kTrailerSize, layout);
  if (fault != LayoutFault::kNone || layout.moduleOffset != imageEnd ||
      layout.moduleSize != static_cast<int64_t>(module.size())) {
    return Refuse(std::string("the packaged installer would not find its module: ") + LayoutFaultText(fault));
  }

  std::ofstream output(argv[4], std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  output.close();
  if (!output) return Refuse(std::string("cannot write ") + argv[4]);
  return 0;
}
