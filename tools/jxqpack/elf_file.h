// The 32-bit little-endian ELF files the packer reads and writes: the
// linker's placed image (GNU ld -q, VA 0) and the console's module. Only the
// fields those use; every offset and size is checked against the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jxqpack {

constexpr uint16_t kElfTypeExecutable = 2;
constexpr uint16_t kElfTypeConsoleModule = 0xFFA0;
constexpr uint16_t kElfMachineMips = 8;
constexpr uint32_t kElfHeaderSize = 52;
constexpr uint32_t kProgramHeaderSize = 32;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kRelocationSize = 8;

constexpr uint32_t kSectionNull = 0;
constexpr uint32_t kSectionProgbits = 1;
constexpr uint32_t kSectionSymbols = 2;
constexpr uint32_t kSectionStrings = 3;
constexpr uint32_t kSectionNobits = 8;
constexpr uint32_t kSectionRela = 4;
constexpr uint32_t kSectionRel = 9;
// Relocations of the console's kind, which its loader applies.
constexpr uint32_t kSectionConsoleRel = 0x700000A0;

constexpr uint32_t kFlagWrite = 0x1;
constexpr uint32_t kFlagAlloc = 0x2;
constexpr uint32_t kFlagExecute = 0x4;

constexpr uint32_t kRelocNone = 0;
constexpr uint32_t kReloc32 = 2;
constexpr uint32_t kReloc26 = 4;
constexpr uint32_t kRelocHi16 = 5;
constexpr uint32_t kRelocLo16 = 6;
constexpr uint32_t kRelocGpRel16 = 7;
constexpr uint32_t kRelocPc16 = 10;

constexpr uint16_t kSymbolUndefined = 0;
constexpr uint16_t kSymbolAbsolute = 0xFFF1;

struct ElfSection {
  std::string name;
  uint32_t nameOffset = 0;  // in the section name table
  uint32_t type = 0;
  uint32_t flags = 0;
  uint32_t addr = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t link = 0;
  uint32_t info = 0;
  uint32_t align = 0;
  uint32_t entsize = 0;
};

struct ElfSegment {
  uint32_t type = 0;
  uint32_t offset = 0;
  uint32_t vaddr = 0;
  uint32_t paddr = 0;
  uint32_t filesz = 0;
  uint32_t memsz = 0;
  uint32_t flags = 0;
  uint32_t align = 0;
};

struct ElfRelocation {
  uint32_t offset = 0;
  uint32_t info = 0;
};

struct ElfSymbol {
  std::string name;
  uint32_t value = 0;
  uint16_t section = 0;
};

struct ElfFile {
  std::vector<uint8_t> bytes;
  uint8_t ident[16] = {};
  uint16_t type = 0;
  uint16_t machine = 0;
  uint32_t version = 0;
  uint32_t entry = 0;
  uint32_t phoff = 0;
  uint32_t shoff = 0;
  uint32_t flags = 0;
  uint16_t ehsize = 0;
  uint16_t phentsize = 0;
  uint16_t phnum = 0;
  uint16_t shentsize = 0;
  uint16_t shnum = 0;
  uint16_t shstrndx = 0;
  std::vector<ElfSegment> segments;
  std::vector<ElfSection> sections;
};

// Reads the headers of a 32-bit little-endian ELF file and its section
// names. False, with the reason in *error, for anything else or when a
// header or table lies outside the file.
bool ParseElf(std::vector<uint8_t> bytes, ElfFile* elf, std::string* error);

// The index of the first section called `name`, or -1.
int FindSection(const ElfFile& elf, const std::string& name);

// The entries of a relocation section (either kind); false when its size is
// not a whole number of entries.
bool ReadRelocations(const ElfFile& elf, const ElfSection& section, std::vector<ElfRelocation>* out,
                     std::string* error);

// The symbols of a symbol table section, with names from its linked string table.
bool ReadSymbols(const ElfFile& elf, int symbolSection, std::vector<ElfSymbol>* out, std::string* error);

}  // namespace jxqpack
