// Turns the linker's placed image (GNU ld -q at VA 0) into the console's
// relocatable module: the ELF header of the console's kind, one loadable
// segment whose p_paddr points at the module record, the allocated sections
// in the linker's order, each of the linker's .rel.X sections as a section
// of the console's relocation kind, and the section names last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elf_file.h"

namespace jxqpack {

struct PackSummary {
  uint32_t imageBytes = 0;   // in the file
  uint32_t memoryBytes = 0;  // with the zeroed data
  int sections = 0;
  int relocations = 0;
};

// False, with a one-line reason in *error, for an image the console's
// loader could not place as it is.
bool PackModule(const ElfFile& linked, std::vector<uint8_t>* module, PackSummary* summary, std::string* error);

}  // namespace jxqpack
