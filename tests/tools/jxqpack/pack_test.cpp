// The packer on the tiny module: the console's header and segment, the
// image as the linker placed it, the linker's relocations in the console's
// kind, and a clear refusal, with no file left, of images it cannot pack.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <functional>

#include "byte_order.h"
#include "commands.h"
#include "module_fixture.h"
#include "module_layout.h"
#include "module_packer.h"
#include "whole_file.h"

namespace jxqpack {
namespace {


// Returns the value of the first symbol with this name. A missing name is recorded as a failure
// and gives 0, so the caller's own comparison still runs. It needs an image that has a .symtab,
// which is why the tests ask the linked image and not the packed module.
uint32_t SymbolValue(const ElfFile& elf, const std::string& name) {
  std::vector<ElfSymbol> symbols;
  std::string error;
  EXPECT_TRUE(ReadSymbols(elf, FindSection(elf, ".symtab"), &symbols, &error)) << error;
  for (const ElfSymbol& s : symbols) {
    if (s.name == name) return s.value;
  }
  ADD_FAILURE() << name << " not found";
  return 0;
}

TEST(Pack, HeaderAndSegmentAreTheConsolesAndPointAtTheRecord) {
  // The linked image supplies the expected addresses and sizes, so most of the layout checks below
  // follow the fixture if it is rebuilt with other contents.
  const ElfFile linked = LinkedTinyModule();
  const ElfFile module = Parsed(PackedTinyModule());
  EXPECT_EQ(module.type, 0xFFA0);
  EXPECT_EQ(module.machine, 8);
  EXPECT_EQ(module.flags, 0x10A23001u);
  EXPECT_EQ(module.entry, SymbolValue(linked, "module_start"));
  // The section name table has to be the very last section, behind the relocation sections.
  EXPECT_EQ(module.shstrndx, module.shnum - 1);
  EXPECT_EQ(module.sections.back().name, ".shstrtab");
  ASSERT_EQ(module.segments.size(), 1u);
  const ElfSegment& load = module.segments[0];
  const ElfSection& record = linked.sections[FindSection(linked, ".rodata.sceModuleInfo")];
  const ElfSection& data = linked.sections[FindSection(linked, ".data")];
  const ElfSection& bss = linked.sections[FindSection(linked, ".bss")];
  EXPECT_EQ(load.type, 1u);
  EXPECT_EQ(load.offset, 0x60u);
  EXPECT_EQ(load.vaddr, 0u);
  // Holds the record's position in the file, not in memory, with the top bit set. Address 0 lies
  // at file offset 0x60, so a record at address 0x100 would give 0x80000160.
  EXPECT_EQ(load.paddr, 0x80000000u | (0x60 + record.addr));
  // The bytes stored in the file stop at the end of .data. The zeroed .bss behind it counts only
  // towards the size in memory, which is why that size must be the larger one.
  EXPECT_EQ(load.filesz, Align4(data.addr + data.size));
  EXPECT_EQ(load.memsz, Align4(bss.addr + bss.size));
  EXPECT_GT(load.memsz, load.filesz);
  EXPECT_EQ(load.flags, 5u);
  EXPECT_EQ(load.align, 0x10u);
}

TEST(Pack, TheImageHoldsEveryPlacedSectionAtItsAddress) {
  const ElfFile linked = LinkedTinyModule();
  const ElfFile module = Parsed(PackedTinyModule());
  int placed = 0;
  for (const ElfSection& s : linked.sections) {
    // Sections without the alloc flag, such as the symbol table, have no place in the image.
    if ((s.flags & kFlagAlloc) == 0) continue;
    const int index = FindSection(module, s.name);
    ASSERT_GE(index, 0) << s.name;
    const ElfSection& out = module.sections[index];
    EXPECT_EQ(out.addr, s.addr) << s.name;
    // A fixed distance of 0x60 between address and file offset lets one segment load the whole
    // image: address 0x40 is always found at offset 0xA0.
    EXPECT_EQ(out.offset, 0x60 + s.addr) << s.name;
    EXPECT_EQ(out.type, s.type) << s.name;
    // A zeroed section keeps its header, address and type, but has no bytes in the file to
    // compare.
    if (s.type != kSectionProgbits) continue;
    ++placed;
    // The contents must match byte for byte, so the packer may not apply relocations itself; that
    // is left to the loader.
    EXPECT_TRUE(std::equal(linked.bytes.begin() + s.offset, linked.bytes.begin() + s.offset + s.size,
                           module.bytes.begin() + 0x60 + s.addr))
        << s.name;
  }
  // A fixed number keeps the loop from passing because it skipped sections. It changes when the
  // fixture gains or loses a section with contents.
  EXPECT_EQ(placed, 9);
}

// Every .rel.X of the linker becomes a section of the console's kind for X,
// in the same order, with the same entries in the same order (HI16 before
// its LO16s), each r_info the bare type.
TEST(Pack, RelocationsKeepTheLinkersOrderWithTheSymbolIndexCleared) {
  const ElfFile linked = LinkedTinyModule();
  const ElfFile module = Parsed(PackedTinyModule());
  std::vector<std::string> linkedOrder, moduleOrder;
  for (const ElfSection& s : linked.sections) {
    // Keeps the sections that must survive packing: those placed in memory and the relocation
    // tables. Symbol and string tables are dropped.
    if ((s.flags & kFlagAlloc) != 0 || s.type == kSectionRel) linkedOrder.push_back(s.name);
  }
  for (const ElfSection& s : module.sections) {
    // The null section and the name table have no counterpart in the list taken from the linker,
    // so they are left out of the comparison.
    if (s.type != kSectionNull && s.name != ".shstrtab") moduleOrder.push_back(s.name);
  }
  EXPECT_EQ(moduleOrder, linkedOrder);
  int hi16 = 0;
  for (const ElfSection& rel : linked.sections) {
    if (rel.type != kSectionRel) continue;
    const ElfSection& out = module.sections[FindSection(module, rel.name)];
    EXPECT_EQ(out.type, kSectionConsoleRel);
    // The info field is an index into its own file's section table. Dropped sections may shift the
    // numbers, so the names behind the indices are compared.
    EXPECT_EQ(module.sections[out.info].name, linked.sections[rel.info].name);
    EXPECT_EQ(out.entsize, 8u);
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(out.link, 0u);
    std::vector<ElfRelocation> in, packed;
    std::string error;
    ASSERT_TRUE(ReadRelocations(linked, rel, &in, &error));
    ASSERT_TRUE(ReadRelocations(module, out, &packed, &error));
    ASSERT_EQ(packed.size(), in.size()) << rel.name;
    for (size_t i = 0; i < in.size(); ++i) {
      EXPECT_EQ(packed[i].offset, in[i].offset);
      // The low byte of r_info is the type and the upper 24 bits are the symbol index. An entry
      // for symbol 5 with type 6 reads 0x506 in the linked image and must read 0x06 in the module.
      EXPECT_EQ(packed[i].info, in[i].info & 0xFF);
      if (packed[i].info == kRelocHi16) ++hi16;
    }
  }
  // Shows that the fixture really holds HI16 entries; without any, the order that matters for them
  // would go untested.
  EXPECT_EQ(hi16, 3);
}

// A .rel.X holding only entries the loader need not apply (none,
// gp-relative, PC-relative) leaves no section.
TEST(Pack, EntriesThatNeedNoFixingAreLeftOut) {
  for (uint8_t type : {kRelocNone, kRelocGpRel16, kRelocPc16}) {
    std::vector<uint8_t> bytes = FixtureBytes("tiny_module/tiny_module.elf");
    const ElfFile linked = Parsed(bytes);
    const ElfSection& rel = linked.sections[FindSection(linked, ".rel.data")];
    // Eight bytes are exactly one entry, so changing that one leaves the section with nothing to
    // apply.
    ASSERT_EQ(rel.size, 8u);
    // In little-endian order byte 4 of the entry is the low byte of r_info, the type. The symbol
    // index in bytes 5 to 7 stays as it was.
    bytes[rel.offset + 4] = type;
    std::vector<uint8_t> module;
    PackSummary summary;
    std::string error;
    ASSERT_TRUE(PackModule(Parsed(bytes), &module, &summary, &error)) << error;
    EXPECT_LT(FindSection(Parsed(module), ".rel.data"), 0) << int{type};
    // Only the section that became empty may go; .rel.text still has entries to apply and must
    // remain.
    EXPECT_GE(FindSection(Parsed(module), ".rel.text"), 0);
  }
}

// One way to spoil the linked image. The function edits the bytes in place or replaces them
// altogether, and message is a fragment that the resulting error must contain.
struct PackFault {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> breakIt;
  const char* message;
};

void PrintTo(const PackFault& f, std::ostream* os) { *os << f.name; }

// The first entry of the linked image's .rel.text.
uint32_t FirstTextRelocation(const std::vector<uint8_t>& bytes) { return SectionOffset(bytes, ".rel.text"); }

class PackFaults : public ::testing::TestWithParam<PackFault> {};

TEST_P(PackFaults, AreRefusedWithOneLineNamingTheFault) {
  std::vector<uint8_t> bytes = FixtureBytes("tiny_module/tiny_module.elf");
  GetParam().breakIt(bytes);
  ElfFile elf;
  std::vector<uint8_t> module;
  PackSummary summary;
  std::string error;
  // The second step runs only if the first succeeds, so error holds the message of whichever step
  // refused the image. A fault may be caught by the parser or by the packer.
  const bool packed = ParseElf(bytes, &elf, &error) && PackModule(elf, &module, &summary, &error);
  EXPECT_FALSE(packed);
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Pack, PackFaults,
    ::testing::Values(
        PackFault{"UnlinkedObject", [](std::vector<uint8_t>& b) { b = FixtureBytes("tiny_module/tiny_module.o"); },
                  "not a linked MIPS image"},
        PackFault{"Truncated", [](std::vector<uint8_t>& b) { b.resize(0x100); }, "outside the file"},
        PackFault{"BigEndian", [](std::vector<uint8_t>& b) { b[5] = 2; }, "not a 32-bit little-endian"},
        PackFault{"PositionIndependent", [](std::vector<uint8_t>& b) { b[36] |= 0x2; }, "position-independent"},
        PackFault{"Mips32", [](std::vector<uint8_t>& b) { b[39] = 0x50; }, "MIPS II with the EABI32"},
        PackFault{"NoRecordSection",
                  [](std::vector<uint8_t>& b) {
                    // The first word of a section header is the offset of its name within the name
                    // table. Adding 8 steps over ".rodata." to the letter that is replaced.
                    const uint32_t header = SectionHeaderOffset(b, ".rodata.sceModuleInfo");
                    const uint32_t names = SectionOffset(b, ".shstrtab");
                    b[names + Read32(b.data() + header) + 8] = 'X';  // .rodata.XceModuleInfo
                  },
                  "no .rodata.sceModuleInfo section"},
        PackFault{"UnknownRelocationType", [](std::vector<uint8_t>& b) { b[FirstTextRelocation(b) + 4] = 3; },
                  "relocation R_MIPS_REL32 (3) at 0x"},
        PackFault{"RelocationOutsideItsSection",
                  [](std::vector<uint8_t>& b) { Write32(b.data() + FirstTextRelocation(b), 0x7FFFFFF0); },
                  "patches a word outside that section"},
        PackFault{"RelocationOfAnUndefinedSymbol",
                  [](std::vector<uint8_t>& b) {
                    // The index sits above the type byte in the entry's second word. Symbol
                    // entries are 16 bytes long and keep their section index at byte 14, so for
                    // symbol 5 the patch lands 94 bytes into .symtab.
                    const uint32_t symbol = Read32(b.data() + FirstTextRelocation(b) + 4) >> 8;
                    Write16(b.data() + SectionOffset(b, ".symtab") + 16 * symbol + 14, kSymbolUndefined);
                  },
                  "refers to undefined symbol"},
        PackFault{"ZeroedDataBeforeData",
                  [](std::vector<uint8_t>& b) { Write32(b.data() + SectionHeaderOffset(b, ".bss") + 12, 0x10); },
                  "zeroed section .bss lies before sections with contents"}));

TEST(Pack, EveryCutShortImageIsRefused) {
  const std::vector<uint8_t> linked = FixtureBytes("tiny_module/tiny_module.elf");
  // A step of 7 keeps the test short and, being odd, also makes cuts in the middle of words. The
  // loop ends below the full size, so the intact image, which would pack, is never tried.
  for (size_t size = 0; size < linked.size(); size += 7) {
    ElfFile elf;
    std::vector<uint8_t> module;
    PackSummary summary;
    std::string error;
    const std::vector<uint8_t> cut(linked.begin(), linked.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(ParseElf(cut, &elf, &error) && PackModule(elf, &module, &summary, &error)) << size;
  }
}

// Lists the names of a folder's entries.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened gives the same empty list as an empty one.
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    // Drops the "." and ".." entries, along with other names that start with a dot. The rest come
    // in the order the system returns them, unsorted.
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

TEST(PackCommand, WritesTheModuleOrLeavesEverythingAsItWas) {
  const std::string folder = ::testing::TempDir() + "jxqpack_pack_command";
  // The result is ignored because the folder may remain from an earlier run; the write below fails
  // the test if the folder is unusable.
  mkdir(folder.c_str(), 0755);
  const std::string output = folder + "/module.prx";
  std::string error;
  // Known old contents make it visible if a refused run truncates or replaces the output.
  ASSERT_TRUE(WriteWholeFile(output, "old", 3, &error)) << error;
  std::FILE* quiet = std::tmpfile();
  const std::string fixtures = JXQPACK_FIXTURES;

  // Exit code 2 covers an image that is refused, an input that is missing and, further down, an
  // output folder that does not exist.
  EXPECT_EQ(PackCommand(fixtures + "/tiny_module/tiny_module.o", output, quiet, quiet), 2);
  EXPECT_EQ(PackCommand(fixtures + "/missing.elf", output, quiet, quiet), 2);
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadWholeFile(output, &kept, &error));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
  // Finding the old file alone also shows that no partly written file was left beside it.
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"module.prx"});
  EXPECT_EQ(PackCommand(fixtures + "/tiny_module/tiny_module.elf", folder + "/no/such/folder.prx", quiet, quiet), 2);

  EXPECT_EQ(PackCommand(fixtures + "/tiny_module/tiny_module.elf", output, quiet, quiet), 0);
  std::vector<uint8_t> written;
  ASSERT_TRUE(ReadWholeFile(output, &written, &error));
  // The command must write exactly what the packer returns in memory, which also requires two runs
  // on the same input to give identical bytes.
  EXPECT_EQ(written, PackedTinyModule());
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"module.prx"});
  std::fclose(quiet);
  // The file has to go first, since rmdir removes only an empty folder.
  std::remove(output.c_str());
  rmdir(folder.c_str());
}

}  // namespace
}  // namespace jxqpack
