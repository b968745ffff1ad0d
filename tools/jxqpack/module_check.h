// Reads a packed module back as the console's loader would: the headers,
// the module record through p_paddr and through its section, the system
// export entry, every import library with its NIDs and stubs, and every
// relocation; and every word of its code against the processor's subset.
#pragma once

#include <string>
#include <vector>

#include "elf_file.h"

namespace jxqpack {

struct CheckReport {
  std::vector<std::string> problems;  // one line each; none: the module passes
  std::vector<std::string> summary;   // what the module holds, for the build log
};

void CheckModuleStructure(const ElfFile& module, CheckReport* report);
void CheckModuleInstructions(const ElfFile& module, CheckReport* report);

}  // namespace jxqpack
