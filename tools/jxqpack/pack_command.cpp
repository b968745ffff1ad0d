#include "commands.h"
#include "elf_file.h"
#include "module_packer.h"
#include "whole_file.h"

namespace jxqpack {

int PackCommand(const std::string& linked, const std::string& module, std::FILE* out, std::FILE* err) {
  std::vector<uint8_t> bytes, packed;
  std::string error;
  ElfFile elf;
  PackSummary summary;
  if (!ReadWholeFile(linked, &bytes, &error)) {
    std::fprintf(err, "jxqpack pack: %s\n", error.c_str());
    return 2;
  }
  if (!ParseElf(std::move(bytes), &elf, &error) || !PackModule(elf, &packed, &summary, &error)) {
    std::fprintf(err, "jxqpack pack: %s: %s\n", linked.c_str(), error.c_str());
    return 2;
  }
  if (!WriteWholeFile(module, packed.data(), packed.size(), &error)) {
    std::fprintf(err, "jxqpack pack: %s\n", error.c_str());
    return 2;
  }
  std::fprintf(out, "%s: %zu bytes, image %u bytes in the file and %u in memory, %d sections, %d relocations\n",
               module.c_str(), packed.size(), summary.imageBytes, summary.memoryBytes, summary.sections,
               summary.relocations);
  return 0;
}

}  // namespace jxqpack
