// The module check reads the packed tiny module as the console's loader
// would and passes it; each broken copy fails with a line naming the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "byte_order.h"
#include "commands.h"
#include "elf_file.h"
#include "module_fixture.h"
#include "whole_file.h"

namespace jxqpack {
namespace {

// Every line gets its own newline, so the result is empty exactly when there are no lines.
// Comparing with "" therefore tests for no problems, and a failed comparison prints the whole
// report.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// The stream was last written to, and C requires a positioning call before reading from it; the
// rewind does that and also starts the text at the first byte written. The stream stays open, and
// the caller closes it.
std::string Output(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[4096];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  return text;
}

TEST(Check, ThePackedModulePassesAndIsDescribed) {
  // The bytes are checked in memory first. CheckCommand takes a path, so the same module then goes
  // through a file for the exit code and the printed description.
  EXPECT_EQ(Joined(CheckProblems(PackedTinyModule())), "");
  const std::string folder = ::testing::TempDir();
  const std::string path = folder + "/jxqpack_check_tiny.prx";
  const std::vector<uint8_t> module = PackedTinyModule();
  std::string error;
  ASSERT_TRUE(WriteWholeFile(path, module.data(), module.size(), &error)) << error;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(CheckCommand(path, out, err), 0);
  const std::string text = Output(out);
  EXPECT_EQ(Output(err), "");
  // Each part is looked up on its own, so neither their order nor the text between them is tested.
  // The exports part stops before module_stop's address, which leaves that address free to change
  // with the fixture's code.
  for (const char* part :
       {"module \"JXQFrobnicator\"", "exports: module_start 0xD632ACDB at 0x0; module_stop 0xCEE8593C",
        "module_info 0xF01D73A7", "imports: IoFileMgrForKernel (attributes 0x0009), 1 call: sceIoOpen 0x109F50BC",
        "imports: ThreadManForKernel (attributes 0x0009), 1 call: sceKernelDelayThread 0xCEADEB47",
        "imports: SysclibForKernel (attributes 0x0009), 1 call: memset 0x10F3BB61", "relocations: 3",
        "in .text, .sceStub.text"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  }
  std::fclose(out);
  std::fclose(err);
  std::remove(path.c_str());
}

// The compiler's code: its jump table is a run of R_MIPS_32 words into
// .text, and its calls through the stubs include one with six arguments.
TEST(Check, ACompiledModulePassesWithItsJumpTableRelocated) {
  const std::vector<uint8_t> module = FixtureBytes("tiny_c_module/tiny_c_module.prx");
  EXPECT_EQ(Joined(CheckProblems(module)), "");
  const ElfFile elf = Parsed(module);
  const int rel = FindSection(elf, ".rel.rodata");
  // A missing section gives a negative index, and rel is used as an index below, so the test has
  // to stop here rather than carry on.
  ASSERT_GE(rel, 0);
  const ElfSection& text = elf.sections[FindSection(elf, ".text")];
  std::vector<ElfRelocation> entries;
  std::string error;
  ASSERT_TRUE(ReadRelocations(elf, elf.sections[rel], &entries, &error)) << error;
  int intoText = 0;
  for (const ElfRelocation& r : entries) {
    // Relocation offsets count from the start of the image, which lies 0x60 bytes into the file.
    // The word read there is not yet relocated, so it is an address in an image based at 0 and
    // compares directly with the section's addr.
    const uint32_t word = Read32(elf.bytes.data() + 0x60 + r.offset);
    // The whole r_info must equal the type, so an entry that also names a symbol or segment is not
    // counted. The range is half open: a word equal to the end of .text is outside it.
    if (r.info == kReloc32 && word >= text.addr && word < text.addr + text.size) ++intoText;
  }
  // This is a lower bound, so other pointers into .text from the same section do no harm.
  EXPECT_GE(intoText, 7);
}

TEST(Check, AnUnreadableFileIsABadInputAndABrokenOneAFailedCheck) {
  // One stream serves as both output and error, so the search for the message below holds
  // whichever of the two it is printed to.
  std::FILE* quiet = std::tmpfile();
  EXPECT_EQ(CheckCommand(std::string(JXQPACK_FIXTURES) + "/missing.prx", quiet, quiet), 2);
  EXPECT_EQ(CheckCommand(std::string(JXQPACK_FIXTURES) + "/tiny_module/tiny_module.undefined", quiet, quiet), 1);
  EXPECT_NE(Output(quiet).find("not an ELF file"), std::string::npos);
  std::fclose(quiet);
}

// The end of a module file holds the section headers, relocations and
// names, so every shorter copy must fail, and reading it must stay inside
// the bytes there are (the sanitizer build watches that).
TEST(Check, EveryCutShortCopyFails) {
  const std::vector<uint8_t> module = PackedTinyModule();
  // Lengths run from 0, the empty file, to one byte short of the whole. Each cut is a vector of
  // its own, so a read beyond the cut leaves that vector's bytes instead of landing in the rest of
  // the module.
  for (size_t size = 0; size < module.size(); ++size) {
    const std::vector<uint8_t> cut(module.begin(), module.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(CheckProblems(cut).empty()) << "cut to " << size << " bytes";
  }
}

// Byte positions in the packed tiny module.
uint32_t Find(const std::vector<uint8_t>& bytes, const char* text) {
  // The first occurrence is taken, and strlen leaves the terminating zero out, so a prefix such as
  // "JXQFrob" finds the longer name.
  const auto at = std::search(bytes.begin(), bytes.end(), text, text + std::strlen(text));
  EXPECT_NE(at, bytes.end()) << text;
  return static_cast<uint32_t>(at - bytes.begin());
}

// This is the section's address in the image, the form in which the module's own tables hold
// pointers. It is no position in the file; an edit of the section's bytes needs its file offset
// instead.
uint32_t SectionAddress(const std::vector<uint8_t>& bytes, const char* name) {
  const ElfFile elf = Parsed(bytes);
  return elf.sections[FindSection(elf, name)].addr;
}

// The file offsets of the entries of a relocation section.
std::vector<uint32_t> Entries(const std::vector<uint8_t>& bytes, const char* section) {
  const ElfFile elf = Parsed(bytes);
  const ElfSection& s = elf.sections[FindSection(elf, section)];
  std::vector<uint32_t> offsets;
  // An ELF32 REL entry is 8 bytes, r_offset at +0 and r_info at +4, so a section of 24 bytes at
  // s.offset gives s.offset, s.offset + 8 and s.offset + 16.
  for (uint32_t at = 0; at < s.size; at += 8) offsets.push_back(s.offset + at);
  return offsets;
}

// The file offset of image address 0: address a lies at byte kImage + a. The 52-byte ELF header
// and one 32-byte program header end at 84, and the next multiple of 16 is 96, or 0x60.
constexpr uint32_t kImage = 0x60;

// breakIt edits a fresh packed module in place, and problem is text the report must contain. Other
// problems may be reported beside it, since one edit can upset several rules.
struct BrokenCopy {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> breakIt;
  const char* problem;
};

// GoogleTest finds this by argument type. The suite is instantiated without a name generator, so
// its tests are only numbered, and this is what shows which case failed.
void PrintTo(const BrokenCopy& b, std::ostream* os) { *os << b.name; }

class BrokenCopies : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(BrokenCopies, FailTheCheckNamingTheFault) {
  std::vector<uint8_t> bytes = PackedTinyModule();
  GetParam().breakIt(bytes);
  const std::string problems = Joined(CheckProblems(bytes));
  EXPECT_NE(problems.find(GetParam().problem), std::string::npos) << problems;
}

// Edits without a named position use ELF32 field offsets. In a section header +4 is sh_type, +12
// sh_addr and +28 sh_info; the program header starts at 52, with p_paddr at +12 and p_filesz at
// +16. Words are little-endian, so flipping bit 0 of the first NID byte turns 0x109F50BC into
// 0x109F50BD.
INSTANTIATE_TEST_SUITE_P(
    Check, BrokenCopies,
    ::testing::Values(
        BrokenCopy{"WrongNid", [](std::vector<uint8_t>& b) { b[SectionOffset(b, ".rodata.sceNid")] ^= 1; },
                   "imports: IoFileMgrForKernel: NID 0x109F50BD is no call of that library"},
        BrokenCopy{"UnknownImportLibrary", [](std::vector<uint8_t>& b) { b[Find(b, "ThreadManForKernel")] = 'X'; },
                   "imports: library \"XhreadManForKernel\" is not a console kernel library"},
        BrokenCopy{"PlantedLdc1",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + SectionOffset(b, ".text") + 8, 0xD5000000); },
                   "instructions: 0xD5000000 at 0x8 (.text+0x8) is ldc1"},
        BrokenCopy{"PlantedSpecial2Mul",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + SectionOffset(b, ".text") + 4, 0x712A4002); },
                   "is MIPS32 mul (SPECIAL2)"},
        BrokenCopy{"RelocationPointingOutside",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + Entries(b, ".rel.data")[0], 0x00100000); },
                   ".rel.data entry 0 (offset 0x100000): patches a word outside .data or outside the image"},
        BrokenCopy{"PointerOutsideTheImage",
                   [](std::vector<uint8_t>& b) {
                     // The entry's r_offset is the image address of the pointer it patches. The
                     // entry stays valid and only the pointer changes, so the fault lies in the
                     // target and not in the place patched.
                     const uint32_t pointer = Read32(b.data() + Entries(b, ".rel.data")[0]);
                     Write32(b.data() + kImage + pointer, 0x00100000);
                   },
                   ": R_MIPS_32 on 0x00100000, which points outside the image"},
        BrokenCopy{"JumpOutsideTheImage",
                   [](std::vector<uint8_t>& b) {
                     const uint32_t jal = Read32(b.data() + Entries(b, ".rel.text")[0]);
                     // A jal holds its target shifted right by two in the low 26 bits: 0x00100000
                     // >> 2 is 0x40000, which gives the word 0x0C040000. The case counts on the
                     // first .rel.text entry being that of a jump.
                     Write32(b.data() + kImage + jal, 0x0C000000 | (0x00100000 >> 2));
                   },
                   "goes to 0x100000, outside the image"},
        BrokenCopy{"StandardRelocationSection",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + SectionHeaderOffset(b, ".rel.data") + 4, 9); },
                   "section .rel.data holds standard ELF relocations"},
        BrokenCopy{"SymbolIndexLeftInRInfo",
                   [](std::vector<uint8_t>& b) { b[Entries(b, ".rel.data")[0] + 5] = 3; },
                   "r_info 0x302 names segments or a symbol"},
        BrokenCopy{"Hi16WithoutLo16",
                   [](std::vector<uint8_t>& b) {
                     // Every LO16 entry has to change, because any one left later in the table
                     // could still pair with a HI16. The type is the low byte of r_info, at +4 of
                     // the entry.
                     for (uint32_t at : Entries(b, ".rel.text")) {
                       if (b[at + 4] == kRelocLo16) b[at + 4] = kReloc32;
                     }
                   },
                   "R_MIPS_HI16 with no R_MIPS_LO16 after it in the same table"},
        BrokenCopy{"StubThatIsNoReturn",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + SectionOffset(b, ".sceStub.text") + 4, 0x0000000C); },
                   "is 0x03E00008 0x0000000C, not jr $ra; nop"},
        BrokenCopy{"RelocatedStub",
                   [](std::vector<uint8_t>& b) {
                     // Parsed before the edits, so the section index and address used below come
                     // from the intact module.
                     const ElfFile elf = Parsed(b);
                     const uint32_t stubs = static_cast<uint32_t>(FindSection(elf, ".sceStub.text"));
                     // sh_info names the section the relocations patch. Without this change the
                     // moved entry would be reported as patching a word outside its section, as in
                     // RelocationPointingOutside.
                     Write32(b.data() + SectionHeaderOffset(b, ".rel.text") + 28, stubs);
                     const uint32_t entry = Entries(b, ".rel.text")[0];
                     // A stub is two instructions, 8 bytes, so +8 is the second stub. Each library
                     // imports one call, which makes it ThreadManForKernel's, the library named in
                     // the expected text.
                     Write32(b.data() + entry, elf.sections[stubs].addr + 8);
                     Write32(b.data() + entry + 4, kReloc32);
                   },
                   "imports: ThreadManForKernel: the stub at 0x"},
        BrokenCopy{"StubsPastTheImage",
                   [](std::vector<uint8_t>& b) {
                     // The section's address and the first import record's stub pointer move
                     // together, so they still agree with each other, and the fault is that both
                     // lie beyond the image.
                     Write32(b.data() + SectionHeaderOffset(b, ".sceStub.text") + 12, 0x00100000);
                     Write32(b.data() + SectionOffset(b, ".lib.stub") + 16, 0x00100000);
                   },
                   "imports: IoFileMgrForKernel: its 1 stubs at 0x100000 do not lie in .sceStub.text"},
        BrokenCopy{"KernelImportAttributes",
                   [](std::vector<uint8_t>& b) { Write16(b.data() + SectionOffset(b, ".lib.stub") + 6, 0x4001); },
                   "imports: IoFileMgrForKernel: version 0x0000, attributes 0x4001"},
        BrokenCopy{"LibraryImportedTwice",
                   [](std::vector<uint8_t>& b) {
                     const uint32_t table = SectionOffset(b, ".lib.stub");
                     // An import record is 20 bytes and begins with the pointer to its library
                     // name, so this copies the first record's name pointer into the second.
                     Write32(b.data() + table + 20, Read32(b.data() + table));
                   },
                   "imports: library IoFileMgrForKernel is imported twice"},
        BrokenCopy{"WrongExportNid",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + SectionOffset(b, ".rodata.sceResident"), 1); },
                   "exports: NID 0 is 0x00000001, not module_start's 0xD632ACDB"},
        BrokenCopy{"ExportAddressOutsideCode",
                   [](std::vector<uint8_t>& b) {
                     // The table holds three NIDs and then the three addresses in the same order,
                     // so module_stop's address is at 3 * 4 + 4 = 16. The address of .data lies
                     // inside the image but not in code, so a bounds test alone would accept it.
                     Write32(b.data() + SectionOffset(b, ".rodata.sceResident") + 16, SectionAddress(b, ".data"));
                   },
                   "exports: module_stop's address"},
        BrokenCopy{"UserModeRecord", [](std::vector<uint8_t>& b) { Write16(b.data() + Find(b, "JXQFrob") - 4, 0); },
                   "module record: attributes 0x0000, not kernel mode 0x1000"},
        BrokenCopy{"OtherName", [](std::vector<uint8_t>& b) { b[Find(b, "JXQFrob") + 3] = 'f'; },
                   "module record: the name is \"JXQfrobnicator\""},
        BrokenCopy{"PaddrMissesTheRecord",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + 52 + 12, Read32(b.data() + 52 + 12) + 16); },
                   "is not the 16-byte aligned 52-byte record p_paddr points at"},
        BrokenCopy{"UserModePaddr",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + 52 + 12, Read32(b.data() + 52 + 12) & 0x7FFFFFFF); },
                   "lacks the kernel bit 31"},
        BrokenCopy{"ExecutableType", [](std::vector<uint8_t>& b) { Write16(b.data() + 16, 2); },
                   "e_type is 0x2, not the console's relocatable module type 0xFFA0"},
        BrokenCopy{"NoMachineField", [](std::vector<uint8_t>& b) { b[38] = 0; },
                   "e_flags is 0x10003001, not MIPS II, Allegrex, EABI32"},
        BrokenCopy{"ImageBeyondTheFile",
                   [](std::vector<uint8_t>& b) { Write32(b.data() + 52 + 16, static_cast<uint32_t>(b.size())); },
                   "does not lie 16-byte aligned after the headers and inside the file"}));

}  // namespace
}  // namespace jxqpack
