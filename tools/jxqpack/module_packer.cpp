#include "module_packer.h"

#include <cstdio>
#include <cstring>

#include "byte_order.h"
#include "module_layout.h"
#include "relocation_names.h"

namespace jxqpack {
namespace {

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

bool IsAllocated(const ElfSection& s) { return (s.flags & kFlagAlloc) != 0 && s.type != kSectionNull; }

bool CheckHeader(const ElfFile& linked, std::string* error) {
  if (linked.type != kElfTypeExecutable || linked.machine != kElfMachineMips) {
    *error = "not a linked MIPS image (GNU ld -q output was expected)";
  } else if ((linked.flags & kFlagsPicMask) != 0) {
    *error = "the image is position-independent code (e_flags " + Hex(linked.flags) +
             "); the module is plain absolute code fixed up by the loader";
  } else if ((linked.flags & kFlagsArchMask) != kFlagsArchMips2 || (linked.flags & kFlagsAbiMask) != kFlagsAbiEabi32) {
    *error =
        "the image is not built for MIPS II with the EABI32 calling convention (e_flags " + Hex(linked.flags) + ")";
  } else {
    return true;
  }
  return false;
}

// The image's extent: the file part ends with the last section that has
// bytes, and zeroed sections may only follow it.
bool MeasureImage(const ElfFile& linked, uint32_t* fileEnd, uint32_t* memoryEnd, std::string* error) {
  *fileEnd = 0;
  *memoryEnd = 0;
  uint32_t firstZeroed = UINT32_MAX;
  std::string firstZeroedName;
  for (const ElfSection& s : linked.sections) {
    if (!IsAllocated(s)) continue;
    if (s.type != kSectionProgbits && s.type != kSectionNobits) {
      *error = "section " + s.name + " of type " + Hex(s.type) + " cannot go into the module's image";
      return false;
    }
    const uint64_t end = uint64_t{s.addr} + s.size;
    if (end > 0x10000000) {
      *error = "section " + s.name + " ends at " + Hex(static_cast<uint32_t>(end)) +
               ", beyond what one module image can hold";
      return false;
    }
    if (s.type == kSectionNobits && s.size > 0 && s.addr < firstZeroed) {
      firstZeroed = s.addr;
      firstZeroedName = s.name;
    }
    if (s.type == kSectionProgbits && s.size > 0 && end > *fileEnd) *fileEnd = static_cast<uint32_t>(end);
    if (end > *memoryEnd) *memoryEnd = static_cast<uint32_t>(end);
  }
  if (*fileEnd > firstZeroed) {
    *error = "zeroed section " + firstZeroedName + " lies before sections with contents; it must come last";
    return false;
  }
  return true;
}

int SymbolTable(const ElfFile& linked) {
  for (size_t i = 0; i < linked.sections.size(); ++i) {
    if (linked.sections[i].type == kSectionSymbols) return static_cast<int>(i);
  }
  return -1;
}

bool FindSymbol(const std::vector<ElfSymbol>& symbols, const char* name, uint32_t* value) {
  for (const ElfSymbol& symbol : symbols) {
    if (symbol.name == name && symbol.section != kSymbolUndefined) {
      *value = symbol.value;
      return true;
    }
  }
  return false;
}

// The console's entries for one .rel.X section: the types its loader
// applies, with the symbol index cleared; position-independent ones left out.
bool ConvertRelocations(const ElfFile& linked, const ElfSection& rel, const std::vector<ElfSymbol>& symbols,
                        std::vector<ElfRelocation>* out, std::string* error) {
  std::vector<ElfRelocation> entries;
  if (!ReadRelocations(linked, rel, &entries, error)) return false;
  const ElfSection& target = linked.sections[rel.info];
  out->clear();
  for (const ElfRelocation& r : entries) {
    const uint32_t type = r.info & 0xFF;
    const std::string where = " at " + Hex(r.offset) + " in " + target.name;
    if (type == kRelocNone || type == kRelocGpRel16 || type == kRelocPc16) continue;
    if (type != kReloc32 && type != kReloc26 && type != kRelocHi16 && type != kRelocLo16) {
      *error = "relocation " + RelocationName(type) + where + " is not one the console's loader applies";
      return false;
    }
    if (r.offset < target.addr || r.offset - target.addr + 4 > target.size) {
      *error = "relocation" + where + " patches a word outside that section";
      return false;
    }
    const uint32_t symbol = r.info >> 8;
    if (symbol >= symbols.size()) {
      *error = "relocation" + where + " names symbol " + std::to_string(symbol) + ", which does not exist";
      return false;
    }
    const ElfSymbol& s = symbols[symbol];
    if (symbol != 0 && (s.section == kSymbolUndefined || s.section == kSymbolAbsolute)) {
      *error = "relocation" + where + " refers to " + (s.section == kSymbolUndefined ? "undefined" : "absolute") +
               " symbol " + s.name + ", which moving the module would break";
      return false;
    }
    out->push_back({r.offset, type});
  }
  return true;
}

struct OutputSection {
  ElfSection header;
  std::vector<ElfRelocation> relocations;
};

void WriteSectionHeader(uint8_t* p, const ElfSection& s) {
  const uint32_t fields[] = {s.nameOffset, s.type, s.flags, s.addr,  s.offset,
                             s.size,       s.link, s.info,  s.align, s.entsize};
  for (uint32_t i = 0; i < 10; ++i) Write32(p + 4 * i, fields[i]);
}

void WriteHeaders(uint8_t* file, const ElfFile& linked, uint32_t entry, uint32_t sectionHeaders, uint16_t sectionCount,
                  uint32_t recordAddress, uint32_t fileBytes, uint32_t memoryBytes) {
  std::memcpy(file,
              "\x7F"
              "ELF\x01\x01\x01",
              7);
  Write16(file + 16, kElfTypeConsoleModule);
  Write16(file + 18, kElfMachineMips);
  Write32(file + 20, 1);
  Write32(file + 24, entry);
  Write32(file + 28, kElfHeaderSize);
  Write32(file + 32, sectionHeaders);
  Write32(file + 36, (linked.flags & ~kFlagsMachineMask) | kFlagsMachineAllegrex);
  Write16(file + 40, kElfHeaderSize);
  Write16(file + 42, kProgramHeaderSize);
  Write16(file + 44, 1);
  Write16(file + 46, kSectionHeaderSize);
  Write16(file + 48, sectionCount);
  Write16(file + 50, sectionCount - 1);
  uint8_t* ph = file + kElfHeaderSize;
  const uint32_t program[] = {
      kLoadSegment,        kImageOffset, 0, kPaddrKernel | (kImageOffset + recordAddress), fileBytes, memoryBytes,
      kSegmentReadExecute, kSegmentAlign};
  for (uint32_t i = 0; i < 8; ++i) Write32(ph + 4 * i, program[i]);
}

}  // namespace

bool PackModule(const ElfFile& linked, std::vector<uint8_t>* module, PackSummary* summary, std::string* error) {
  uint32_t fileEnd = 0, memoryEnd = 0, entry = 0;
  if (!CheckHeader(linked, error) || !MeasureImage(linked, &fileEnd, &memoryEnd, error)) return false;
  const int symbolTable = SymbolTable(linked);
  std::vector<ElfSymbol> symbols;
  if (symbolTable < 0) {
    *error = "the image has no symbol table (link with -q and do not strip it)";
    return false;
  }
  if (!ReadSymbols(linked, symbolTable, &symbols, error)) return false;
  if (!FindSymbol(symbols, "module_start", &entry)) {
    *error = "the image defines no module_start";
    return false;
  }
  const int record = FindSection(linked, kModuleInfoSection);
  if (record < 0 || !ModuleInfoSectionSize(linked.sections[record].size) ||
      linked.sections[record].type != kSectionProgbits) {
    *error = std::string("the image has no ") + kModuleInfoSection + " section holding the " +
             std::to_string(kModuleInfoSize) + "-byte module record";
    return false;
  }

  // The allocated sections keep their places and each .rel.X of one of
  // them becomes the console's kind, all in the linker's order.
  std::vector<OutputSection> out(1);
  std::vector<uint32_t> newIndex(linked.sections.size(), 0);
  int relocationCount = 0;
  for (size_t i = 0; i < linked.sections.size(); ++i) {
    const ElfSection& s = linked.sections[i];
    const bool patchesImage = s.info < linked.sections.size() && IsAllocated(linked.sections[s.info]);
    if (s.type == kSectionRela && patchesImage) {
      *error = "relocation section " + s.name + " carries addends, which the console's loader does not read";
      return false;
    }
    OutputSection section;
    if (IsAllocated(s)) {
      section.header = s;
      section.header.offset = kImageOffset + s.addr;
      section.header.link = 0;
      section.header.info = 0;
    } else if (s.type == kSectionRel && patchesImage) {
      if (!ConvertRelocations(linked, s, symbols, &section.relocations, error)) return false;
      if (section.relocations.empty()) continue;
      section.header.name = s.name;
      section.header.type = kSectionConsoleRel;
      section.header.info = s.info;  // the linker's index until all are placed
      section.header.align = 4;
      section.header.entsize = kRelocationSize;
      section.header.size = static_cast<uint32_t>(section.relocations.size() * kRelocationSize);
      relocationCount += static_cast<int>(section.relocations.size());
    } else {
      continue;
    }
    newIndex[i] = static_cast<uint32_t>(out.size());
    out.push_back(section);
  }
  for (OutputSection& s : out) {
    if (s.header.type == kSectionConsoleRel) s.header.info = newIndex[s.header.info];
  }
  OutputSection names;
  names.header.name = ".shstrtab";
  names.header.type = kSectionStrings;
  names.header.align = 1;
  out.push_back(names);

  std::string nameTable(1, '\0');
  for (size_t i = 1; i < out.size(); ++i) {
    out[i].header.nameOffset = static_cast<uint32_t>(nameTable.size());
    nameTable += out[i].header.name;
    nameTable += '\0';
  }

  const uint32_t fileBytes = Align4(fileEnd);
  const uint32_t memoryBytes = Align4(memoryEnd);
  const uint32_t sectionHeaders = kImageOffset + fileBytes;
  uint32_t at = sectionHeaders + static_cast<uint32_t>(out.size()) * kSectionHeaderSize;
  for (OutputSection& s : out) {
    if (s.header.type == kSectionConsoleRel) {
      s.header.offset = at;
      at += s.header.size;
    }
  }
  out.back().header.offset = at;
  out.back().header.size = static_cast<uint32_t>(nameTable.size());
  at += out.back().header.size;

  module->assign(at, 0);
  uint8_t* file = module->data();
  WriteHeaders(file, linked, entry, sectionHeaders, static_cast<uint16_t>(out.size()), linked.sections[record].addr,
               fileBytes, memoryBytes);
  for (const ElfSection& s : linked.sections) {
    if (IsAllocated(s) && s.type == kSectionProgbits) {
      std::memcpy(file + kImageOffset + s.addr, linked.bytes.data() + s.offset, s.size);
    }
  }
  for (size_t i = 0; i < out.size(); ++i) {
    WriteSectionHeader(file + sectionHeaders + i * kSectionHeaderSize, out[i].header);
    for (size_t r = 0; r < out[i].relocations.size(); ++r) {
      Write32(file + out[i].header.offset + r * kRelocationSize, out[i].relocations[r].offset);
      Write32(file + out[i].header.offset + r * kRelocationSize + 4, out[i].relocations[r].info);
    }
  }
  std::memcpy(file + out.back().header.offset, nameTable.data(), nameTable.size());

  summary->imageBytes = fileBytes;
  summary->memoryBytes = memoryBytes;
  summary->sections = static_cast<int>(out.size());
  summary->relocations = relocationCount;
  return true;
}

}  // namespace jxqpack
