/*
 * Decodes the headers of an ELF file into an ElfFile, while the contents of sections stay in its
 * bytes and are reached by offset. ParseElf has to come first: it checks that section contents lie
 * inside the file, and ReadRelocations and ReadSymbols index the bytes relying on that. Failures
 * return false with a reason, and the output may then be partly filled.
 */
#include "elf_file.h"

#include <cstring>

#include "byte_order.h"

namespace jxqpack {
namespace {

// A zero-terminated string at `offset` of a string table section.
bool StringAt(const ElfFile& elf, const ElfSection& table, uint32_t offset, std::string* out) {
  // An offset below the size leaves at least one byte to search, and the search ends with the
  // table: at offset 7 of a 10-byte table it covers 3 bytes. A string with no terminator in the
  // table fails instead of running into the bytes that follow.
  if (offset >= table.size) return false;
  const uint8_t* start = elf.bytes.data() + table.offset + offset;
  const void* end = std::memchr(start, 0, table.size - offset);
  if (end == nullptr) return false;
  out->assign(reinterpret_cast<const char*>(start), static_cast<const uint8_t*>(end) - start);
  return true;
}

// True when a header table of `count` entries of `size` bytes, as the ELF
// header gives it, has entries of the expected size and lies inside the file.
bool TableFits(const ElfFile& elf, uint32_t offset, uint32_t count, uint32_t size, uint32_t expected, const char* what,
               std::string* error) {
  // The entry size must match because the readers step by their own constant, not by the size in
  // the file. Three program headers of 32 bytes at offset 52 need bytes 52 to 147.
  if (size == expected && Inside(offset, uint64_t{count} * size, elf.bytes.size())) return true;
  *error = std::string("the ") + what + " lie outside the file";
  return false;
}

bool ReadSegments(ElfFile* elf, std::string* error) {
  if (elf->phnum == 0) return true;
  if (!TableFits(*elf, elf->phoff, elf->phnum, elf->phentsize, kProgramHeaderSize, "program headers", error)) {
    return false;
  }
  for (uint32_t i = 0; i < elf->phnum; ++i) {
    const uint8_t* p = elf->bytes.data() + elf->phoff + i * kProgramHeaderSize;
    // The eight words are taken in file order, so the members of ElfSegment must keep that order.
    elf->segments.push_back({Read32(p), Read32(p + 4), Read32(p + 8), Read32(p + 12), Read32(p + 16), Read32(p + 20),
                             Read32(p + 24), Read32(p + 28)});
  }
  return true;
}

bool ReadSections(ElfFile* elf, std::string* error) {
  // Without sections there is no name table either; going on would fail below, as no shstrndx is
  // less than 0.
  if (elf->shnum == 0) return true;
  if (!TableFits(*elf, elf->shoff, elf->shnum, elf->shentsize, kSectionHeaderSize, "section headers", error)) {
    return false;
  }
  for (uint32_t i = 0; i < elf->shnum; ++i) {
    const uint8_t* p = elf->bytes.data() + elf->shoff + i * kSectionHeaderSize;
    ElfSection s;
    s.nameOffset = Read32(p);
    s.type = Read32(p + 4);
    s.flags = Read32(p + 8);
    s.addr = Read32(p + 12);
    s.offset = Read32(p + 16);
    s.size = Read32(p + 20);
    s.link = Read32(p + 24);
    s.info = Read32(p + 28);
    s.align = Read32(p + 32);
    s.entsize = Read32(p + 36);
    // Null and nobits sections have no contents in the file, so their offset and size are not a
    // range of it: a zero-filled section larger than the whole file is valid.
    if (s.type != kSectionNobits && s.type != kSectionNull && !Inside(s.offset, s.size, elf->bytes.size())) {
      *error = "section " + std::to_string(i) + " lies outside the file";
      return false;
    }
    elf->sections.push_back(s);
  }
  // The index is checked before it is used. A table of the strings type has also passed the range
  // check above, which StringAt relies on.
  if (elf->shstrndx >= elf->shnum || elf->sections[elf->shstrndx].type != kSectionStrings) {
    *error = "the section name table is missing";
    return false;
  }
  const ElfSection names = elf->sections[elf->shstrndx];
  // Names need a second pass, since the name table may come after the sections it names.
  for (uint32_t i = 0; i < elf->shnum; ++i) {
    ElfSection& s = elf->sections[i];
    if (!StringAt(*elf, names, s.nameOffset, &s.name)) {
      *error = "section " + std::to_string(i) + " has no readable name";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseElf(std::vector<uint8_t> bytes, ElfFile* elf, std::string* error) {
  *elf = ElfFile{};
  // The bytes now belong to elf; the parameter has been moved from, so everything below reads
  // through b.
  elf->bytes = std::move(bytes);
  const std::vector<uint8_t>& b = elf->bytes;
  // The size is tested first, so the magic and every header field, the last at bytes 50 and 51,
  // can be read. The literal is in two pieces because E is a hex digit and would otherwise be
  // taken into the escape.
  if (b.size() < kElfHeaderSize || std::memcmp(b.data(),
                                               "\x7F"
                                               "ELF",
                                               4) != 0) {
    *error = "not an ELF file";
    return false;
  }
  if (b[4] != 1 || b[5] != 1) {
    *error = "not a 32-bit little-endian ELF file";
    return false;
  }
  std::memcpy(elf->ident, b.data(), sizeof elf->ident);
  const uint8_t* p = b.data();
  elf->type = Read16(p + 16);
  elf->machine = Read16(p + 18);
  elf->version = Read32(p + 20);
  elf->entry = Read32(p + 24);
  elf->phoff = Read32(p + 28);
  elf->shoff = Read32(p + 32);
  elf->flags = Read32(p + 36);
  elf->ehsize = Read16(p + 40);
  elf->phentsize = Read16(p + 42);
  elf->phnum = Read16(p + 44);
  elf->shentsize = Read16(p + 46);
  elf->shnum = Read16(p + 48);
  elf->shstrndx = Read16(p + 50);
  return ReadSegments(elf, error) && ReadSections(elf, error);
}

int FindSection(const ElfFile& elf, const std::string& name) {
  for (size_t i = 0; i < elf.sections.size(); ++i) {
    if (elf.sections[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool ReadRelocations(const ElfFile& elf, const ElfSection& section, std::vector<ElfRelocation>* out,
                     std::string* error) {
  out->clear();
  // A size of 24 gives three entries, 20 fails, and 0 gives an empty list and true.
  if (section.size % kRelocationSize != 0) {
    *error = section.name + " is not a whole number of 8-byte relocations";
    return false;
  }
  for (uint32_t at = 0; at < section.size; at += kRelocationSize) {
    const uint8_t* p = elf.bytes.data() + section.offset + at;
    out->push_back({Read32(p), Read32(p + 4)});
  }
  return true;
}

bool ReadSymbols(const ElfFile& elf, int symbolSection, std::vector<ElfSymbol>* out, std::string* error) {
  out->clear();
  // The index is not checked, so a caller must rule out the -1 of FindSection first.
  const ElfSection& table = elf.sections[symbolSection];
  constexpr uint32_t kSymbolSize = 16;
  // The link is compared with the section count before it selects the string table.
  if (table.type != kSectionSymbols || table.size % kSymbolSize != 0 || table.link >= elf.sections.size() ||
      elf.sections[table.link].type != kSectionStrings) {
    *error = "the symbol table " + table.name + " cannot be read";
    return false;
  }
  const ElfSection& names = elf.sections[table.link];
  for (uint32_t at = 0; at < table.size; at += kSymbolSize) {
    const uint8_t* p = elf.bytes.data() + table.offset + at;
    ElfSymbol symbol;
    // Only the value, section and name are kept; the size, binding and visibility in bytes 8 to 13
    // are skipped.
    symbol.value = Read32(p + 4);
    symbol.section = Read16(p + 14);
    // Name offset 0 means no name. Such a symbol is still added, so positions in *out stay equal
    // to the symbol indexes that relocations use.
    if (Read32(p) != 0 && !StringAt(elf, names, Read32(p), &symbol.name)) {
      *error = "a symbol of " + table.name + " has no readable name";
      return false;
    }
    out->push_back(symbol);
  }
  return true;
}

}  // namespace jxqpack
