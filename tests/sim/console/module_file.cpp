/*
 * Builds a small PSP module file in memory for tests. Build first fills an image addressed from VA
 * 0 with stubs, code, data and tables, noting a relocation for each address it puts in the tables;
 * it then wraps the image with relocations, section names and section headers, and last fills in
 * the ELF headers at the front, once the offsets are known. StubVa numbers the stubs in the same
 * order as Build, so test code can call them. The functions at the end encode single MIPS
 * instructions for that code.
 */
#include "module_file.h"

#include <algorithm>
#include <cstring>

#include "console/kernel_traps.h"

namespace module_file {
namespace {

constexpr uint32_t kRelocationSection = 0x700000A0;

// Writing at the current end appends, and a write further on fills the gap with zeros. The bytes
// keep the host's order, so the little-endian file needs a little-endian host.
void Put32(std::vector<char>& f, uint32_t offset, uint32_t value) {
  if (f.size() < offset + 4) f.resize(offset + 4, 0);
  std::memcpy(f.data() + offset, &value, 4);
}
void Put16(std::vector<char>& f, uint32_t offset, uint16_t value) {
  if (f.size() < offset + 2) f.resize(offset + 2, 0);
  std::memcpy(f.data() + offset, &value, 2);
}

uint32_t StubCount(const Module& m) {
  uint32_t n = 0;
  for (const Import& i : m.imports) n += static_cast<uint32_t>(i.calls.size());
  return n;
}

uint32_t NidOf(const std::string& call) { return sim::CallNid(call.c_str()); }

}  // namespace

// With imports of 3 and 2 calls, library 1 and call 1 give k = 3 and 8 * (3 + 1) = 32. Both
// indices must be in range.
uint32_t StubVa(const Module& m, int library, int call) {
  uint32_t k = 0;
  for (int i = 0; i < library; ++i) k += static_cast<uint32_t>(m.imports[i].calls.size());
  return 8 * (k + static_cast<uint32_t>(call));
}

// Each part must fit its fixed area, or a later one overwrites it: 32 stubs below 0x100, 960 code
// words below 0x1000 and the tables below 0x2000, where the data starts.
std::vector<char> Build(const Module& m) {
  // The image.
  std::vector<char> image(kDataVa + 4 * m.data.size(), 0);
  auto word = [&](uint32_t va, uint32_t value) { Put32(image, va, value); };
  std::vector<Relocation> relocations;
  const uint32_t stubs = StubCount(m);
  for (uint32_t k = 0; k < stubs; ++k) {
    word(8 * k, 0x03E00008);  // jr $ra
    word(8 * k + 4, 0);
  }
  for (size_t i = 0; i < m.code.size(); ++i) word(kCodeVa + 4 * static_cast<uint32_t>(i), m.code[i]);
  for (size_t i = 0; i < m.data.size(); ++i) word(kDataVa + 4 * static_cast<uint32_t>(i), m.data[i]);
  // The module information record, then the export entry, the import entries,
  // library names, export table and NIDs.
  Put16(image, kInfoVa, m.attributes);
  Put16(image, kInfoVa + 2, 0x0100);
  // The name field has 28 bytes, up to the gp word at 32. Copying at most 27 leaves a zero at its
  // end.
  std::memcpy(image.data() + kInfoVa + 4, m.name.c_str(), std::min<size_t>(m.name.size(), 27));
  uint32_t at = kInfoVa + 52;
  const uint32_t exportEntry = at;
  const uint32_t exportTable = exportEntry + 16;
  const uint32_t importTop = exportTable + 24;
  // With two imports the export entry is at 0x1034, its table at 0x1044, the import entries at
  // 0x105C and the first library name at 0x1084.
  const uint32_t importBottom = importTop + 20 * static_cast<uint32_t>(m.imports.size());
  word(kInfoVa + 32, m.gp);
  word(kInfoVa + 36, exportEntry);
  word(kInfoVa + 40, exportEntry + 16);
  word(kInfoVa + 44, importTop);
  word(kInfoVa + 48, importBottom);
  for (uint32_t w = 32; w < 52; w += 4) relocations.push_back({kInfoVa + w, kR32});
  word(exportEntry + 4, 0x80000000);  // version 0, attributes 0x8000
  // Two functions, one variable and an entry length of 4 words. The table below must match: three
  // NIDs, then three addresses in the same order, functions first.
  word(exportEntry + 8, 2u << 16 | 1u << 8 | 4);
  word(exportEntry + 12, exportTable);
  relocations.push_back({exportEntry + 12, kR32});
  word(exportTable, 0xD632ACDB);
  word(exportTable + 4, 0xCEE8593C);
  word(exportTable + 8, 0xF01D73A7);
  word(exportTable + 12, kCodeVa);
  word(exportTable + 16, kCodeVa);
  word(exportTable + 20, kInfoVa);
  for (uint32_t w = 12; w < 24; w += 4) relocations.push_back({exportTable + w, kR32});
  at = importBottom;
  uint32_t stub = 0;
  for (size_t i = 0; i < m.imports.size(); ++i) {
    const Import& library = m.imports[i];
    const uint32_t entry = importTop + 20 * static_cast<uint32_t>(i);
    const uint32_t name = at;
    std::memcpy(image.data() + name, library.library.c_str(), library.library.size() + 1);
    // Leaves room for the closing zero and rounds up to a word: 7 letters take 8 bytes, 8 letters
    // take 12.
    at = (name + static_cast<uint32_t>(library.library.size()) + 4) & ~3u;
    const uint32_t nids = at;
    for (size_t k = 0; k < library.calls.size(); ++k) word(nids + 4 * static_cast<uint32_t>(k), NidOf(library.calls[k]));
    at += 4 * static_cast<uint32_t>(library.calls.size());
    word(entry, name);
    word(entry + 4, 0x00090000);
    // The call count is in the upper half, the entry's length in words in the lower: 3 calls give
    // 0x00030005.
    word(entry + 8, static_cast<uint32_t>(library.calls.size()) << 16 | 5);
    word(entry + 12, nids);
    // The library's first stub. Its calls take the stubs from here on in NID order, the numbering
    // StubVa relies on.
    word(entry + 16, 8 * stub);
    for (uint32_t w : {0u, 12u, 16u}) relocations.push_back({entry + w, kR32});
    stub += static_cast<uint32_t>(library.calls.size());
  }
  // Their order is kept because a high-half relocation is completed by the low-half one that
  // follows it.
  for (const Relocation& r : m.relocations) relocations.push_back(r);

  // The file: headers, image, section headers, relocations, names.
  std::vector<char> f(kImageOffset + image.size(), 0);
  std::copy(image.begin(), image.end(), f.begin() + kImageOffset);
  // The segment's size in the file, not the whole file's; read only now, as the tables may have
  // made the image grow.
  const uint32_t fileSize = static_cast<uint32_t>(image.size());
  const uint32_t relocationsAt = static_cast<uint32_t>(f.size());
  for (const Relocation& r : relocations) {
    Put32(f, static_cast<uint32_t>(f.size()), r.va);
    Put32(f, static_cast<uint32_t>(f.size()), r.type);
  }
  // Section headers refer to names by byte offset here: 1, 15, 21, 43 and 52. The first name's 13
  // letters fill 1 to 13 and its zero 14, so the next starts at 15. Changing a name moves those
  // after it.
  const char names[] = "\0.sceStub.text\0.text\0.rodata.sceModuleInfo\0.rel.all\0.shstrtab";
  const uint32_t namesAt = static_cast<uint32_t>(f.size());
  f.insert(f.end(), names, names + sizeof names);
  while (f.size() % 4 != 0) f.push_back(0);
  const uint32_t sectionsAt = static_cast<uint32_t>(f.size());
  struct Header {
    uint32_t name, type, flags, address, offset, size, info;
  };
  // The order matters: the relocation section's last field, 2, is the index of the code section,
  // and the ELF header names entry 5 as the name table.
  const Header headers[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 1, 6, 0, kImageOffset, 8 * stubs, 0},
      {15, 1, 6, kCodeVa, kImageOffset + kCodeVa, 4 * static_cast<uint32_t>(m.code.size()), 0},
      {21, 1, 2, kInfoVa, kImageOffset + kInfoVa, 52, 0},
      {43, kRelocationSection, 0, 0, relocationsAt, 8 * static_cast<uint32_t>(relocations.size()), 2},
      {52, 3, 0, 0, namesAt, sizeof names, 0},
  };
  for (const Header& h : headers) {
    const uint32_t o = static_cast<uint32_t>(f.size());
    f.resize(o + 40, 0);
    Put32(f, o, h.name);
    Put32(f, o + 4, h.type);
    Put32(f, o + 8, h.flags);
    Put32(f, o + 12, h.address);
    Put32(f, o + 16, h.offset);
    Put32(f, o + 20, h.size);
    Put32(f, o + 28, h.info);
    Put32(f, o + 36, h.type == kRelocationSection ? 8 : 0);
  }
  // ELF header and program header.
  std::memcpy(f.data(), "\x7F" "ELF\x01\x01\x01", 7);
  Put16(f, 16, 0xFFA0);
  Put16(f, 18, 8);
  Put32(f, 20, 1);
  Put32(f, 24, kCodeVa);
  // The program header follows the 52-byte ELF header and ends at 84, short of the image at 0x60
  // (96).
  Put32(f, 28, 52);
  Put32(f, 32, sectionsAt);
  Put32(f, 36, 0x10A23001);
  Put16(f, 40, 52);
  Put16(f, 42, 32);
  Put16(f, 44, 1);
  Put16(f, 46, 40);
  Put16(f, 48, sizeof headers / sizeof headers[0]);
  Put16(f, 50, 5);
  Put32(f, 52, 1);
  Put32(f, 56, kImageOffset);
  Put32(f, 60, 0);
  // The physical address field carries the information record's file offset, 0x60 + 0x1000 =
  // 0x1060, with the top bit set.
  Put32(f, 64, 0x80000000u | (kImageOffset + kInfoVa));
  Put32(f, 68, fileSize);
  // The memory size exceeds the file size by the bss, which takes no bytes in the file.
  Put32(f, 72, fileSize + m.bssSize);
  Put32(f, 76, 5);
  Put32(f, 80, 0x10);
  return f;
}

uint32_t Lui(Reg rt, uint32_t imm) { return 0x0F << 26 | rt << 16 | (imm & 0xFFFF); }
uint32_t Ori(Reg rt, Reg rs, uint32_t imm) { return 0x0D << 26 | rs << 21 | rt << 16 | (imm & 0xFFFF); }
// The mask keeps a negative number's sign bits out of the register and opcode fields: -8 becomes
// 0xFFF8.
uint32_t Addiu(Reg rt, Reg rs, int32_t imm) { return 0x09 << 26 | rs << 21 | rt << 16 | (static_cast<uint32_t>(imm) & 0xFFFF); }
// The opcode needs the u suffix, since 0x23 shifted by 26 doesn't fit a signed int.
uint32_t Lw(Reg rt, int32_t offset, Reg base) { return 0x23u << 26 | base << 21 | rt << 16 | (static_cast<uint32_t>(offset) & 0xFFFF); }
uint32_t Lh(Reg rt, int32_t offset, Reg base) { return 0x21u << 26 | base << 21 | rt << 16 | (static_cast<uint32_t>(offset) & 0xFFFF); }
uint32_t Sw(Reg rt, int32_t offset, Reg base) { return 0x2Bu << 26 | base << 21 | rt << 16 | (static_cast<uint32_t>(offset) & 0xFFFF); }
// Encoded as an or of rs with $zero.
uint32_t Move(Reg rd, Reg rs) { return rs << 21 | rd << 11 | 0x25; }
// Holds the word address without its top four bits: 0x100 gives 0x0C000040.
uint32_t Jal(uint32_t va) { return 0x03u << 26 | ((va >> 2) & 0x03FFFFFF); }
uint32_t Jr(Reg rs) { return rs << 21 | 0x08; }
uint32_t Jalr(Reg rs) { return rs << 21 | ra << 11 | 0x09; }
// Counts instructions, not bytes: 0 leads to the delay slot, 1 to the instruction after it and -1
// back to the branch itself.
uint32_t Beq(Reg rs, Reg rt, int32_t instructions) {
  return 0x04u << 26 | rs << 21 | rt << 16 | (static_cast<uint32_t>(instructions) & 0xFFFF);
}

}  // namespace module_file
