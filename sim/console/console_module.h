// A console module file (the relocatable kernel module the installer puts
// on the stick) loaded as the console's firmware loader loads one: placed
// in kernel memory, relocated, its imports resolved against the simulated
// kernel. Its code then runs on the emulated processor (emulated_cpu.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct KernelCall;

struct ConsoleModule {
  std::string path;
  char name[28] = {};      // from the module information record
  int blockId = -1;        // the kernel partition block holding the image
  uint32_t base = 0;       // console address (kernel segment) of the image's VA 0
  uint32_t memorySize = 0;
  uint32_t codeEnd = 0;    // console address past the executable sections, a page boundary
  uint32_t gp = 0;         // the record's global pointer
  uint32_t start = 0;      // module_start
  uint32_t stop = 0;       // module_stop, 0 when not exported
  uint32_t info = 0;       // the module information record
  uint32_t stubStart = 0;  // the import stubs, [stubStart, stubEnd)
  uint32_t stubEnd = 0;
  std::vector<const KernelCall*> stubCalls;  // per 8-byte stub from stubStart; null between libraries
  std::vector<uint32_t> outsideSubset;       // console addresses of code words the processor lacks
};

// An ELF file of the console's relocatable module type.
bool IsConsoleModuleFile(const std::vector<char>& file);

// Checks the file, places its image in the kernel partition, clears the
// bss, applies the relocations and resolves every import by library name
// and NID. On failure nothing stays allocated and *reason says why.
bool LoadConsoleModule(const std::vector<char>& file, ConsoleModule* module, std::string* reason);
// Frees the module's memory.
void UnloadConsoleModule(ConsoleModule* module);

// Applies count 8-byte relocation entries (the console's kind, one
// segment) to image, loaded at base: R_MIPS_32 adds base to the word,
// R_MIPS_26 adds base >> 2 to the jump's 26 bits, R_MIPS_LO16 adds base to
// the low half, and R_MIPS_HI16 takes the next LO16 entry's sign-extended
// half into its sum and rounds its high half for that carry. False with the
// reason for an entry outside the image, a HI16 without a LO16 after it, or
// a type the console does not apply.
bool ApplyRelocations(const uint8_t* entries, uint32_t count, uint32_t base, std::vector<uint8_t>* image,
                      std::string* reason);

// The module whose image holds a console address, or null.
const ConsoleModule* ModuleContaining(uint32_t address);
// The loaded modules that ModuleContaining and the emulated processor know.
void AddLoadedModule(const ConsoleModule* module);
void ForgetLoadedModules();
int LoadedModuleCount();
const ConsoleModule* LoadedModule(int index);

}  // namespace sim
