#include "module_check.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "byte_order.h"
#include "console_libraries.h"
#include "instruction_subset.h"
#include "module_layout.h"
#include "nid.h"
#include "relocation_names.h"

namespace jxqpack {
namespace {

constexpr uint32_t kStubReturn = 0x03E00008;  // jr $ra
constexpr uint32_t kNop = 0;
constexpr uint32_t kImportEntrySize = 20;
constexpr uint32_t kExportEntrySize = 16;
constexpr uint32_t kLongestLibraryName = 64;
// The record's gp may point up to 64 KiB past the image (the linker's _gp
// sits 0x7FF0 past the start of the small data).
constexpr uint32_t kGpReach = 0x10000;
constexpr char kModuleName[] = "JXQFrobnicator";
constexpr uint32_t kRecordGp = 32;  // offset of the gp word in the module record

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

struct Module {
  const ElfFile& elf;
  CheckReport* report;
  uint32_t imageOffset = 0;
  uint32_t fileBytes = 0;
  uint32_t memoryBytes = 0;
  uint32_t record = 0;                     // VA of the module record
  std::map<uint32_t, uint32_t> relocated;  // VA of a patched word -> relocation type

  void Problem(const std::string& text) { report->problems.push_back(text); }
  bool InFile(uint32_t va, uint32_t size) const { return Inside(va, size, fileBytes); }
  bool InImage(uint32_t va, uint32_t size) const { return Inside(va, size, memoryBytes); }
  uint32_t Word(uint32_t va) const { return Read32(elf.bytes.data() + imageOffset + va); }
  uint16_t Half(uint32_t va) const { return Read16(elf.bytes.data() + imageOffset + va); }
  uint8_t Byte(uint32_t va) const { return elf.bytes[imageOffset + va]; }
  bool HasReloc32(uint32_t va) const {
    auto found = relocated.find(va);
    return found != relocated.end() && found->second == kReloc32;
  }
  // The section holding `va`, or nullptr.
  const ElfSection* SectionAt(uint32_t va) const {
    for (const ElfSection& s : elf.sections) {
      if ((s.flags & kFlagAlloc) != 0 && va >= s.addr && va - s.addr < s.size) return &s;
    }
    return nullptr;
  }
  std::string Where(uint32_t va) const {
    const ElfSection* s = SectionAt(va);
    return s == nullptr ? Format("0x%X", va) : Format("0x%X (%s+0x%X)", va, s->name.c_str(), va - s->addr);
  }
};

// False when the file cannot be read any further as a module.
bool CheckHeaders(Module& m) {
  const ElfFile& e = m.elf;
  static const uint8_t kIdent[16] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
  if (std::memcmp(e.ident, kIdent, sizeof kIdent) != 0)
    m.Problem("ELF header: e_ident is not that of a 32-bit little-endian ELF file of version 1");
  if (e.type != kElfTypeConsoleModule)
    m.Problem(Format("ELF header: e_type is 0x%X, not the console's relocatable module type 0xFFA0", e.type));
  if (e.machine != kElfMachineMips) m.Problem(Format("ELF header: e_machine is %u, not MIPS (8)", e.machine));
  if (e.version != 1) m.Problem(Format("ELF header: e_version is %u, not 1", e.version));
  if ((e.flags & ~kFlagsNoReorder) != (kFlagsArchMips2 | kFlagsMachineAllegrex | kFlagsAbiEabi32)) {
    m.Problem(Format("ELF header: e_flags is 0x%08X, not MIPS II, Allegrex, EABI32 (0x10A23001)", e.flags));
  }
  if (e.ehsize != kElfHeaderSize || e.phoff != kElfHeaderSize)
    m.Problem("ELF header: the header is not 52 bytes followed by the program header");
  if (e.shnum == 0 || e.shstrndx != e.shnum - 1 || e.sections[e.shstrndx].name != ".shstrtab") {
    m.Problem("ELF header: the section names are not the last section, .shstrtab");
  }
  if (e.segments.size() != 1) {
    m.Problem(Format("program header: the module has %zu program headers, not one", e.segments.size()));
    return false;
  }
  const ElfSegment& p = e.segments[0];
  if (p.type != kLoadSegment) m.Problem(Format("program header: p_type is %u, not PT_LOAD (1)", p.type));
  if (p.vaddr != 0) m.Problem(Format("program header: p_vaddr is 0x%X, not 0", p.vaddr));
  if (p.flags != kSegmentReadExecute || p.align != kSegmentAlign) {
    m.Problem(Format("program header: p_flags %u and p_align 0x%X, not 5 and 0x10", p.flags, p.align));
  }
  if (p.offset % 16 != 0 || p.offset < kElfHeaderSize + kProgramHeaderSize || p.filesz % 4 != 0 || p.memsz % 4 != 0 ||
      p.filesz > p.memsz || !Inside(p.offset, p.filesz, e.bytes.size())) {
    m.Problem(
        Format("program header: the image (offset 0x%X, %u bytes in the file, %u in memory) does not lie "
               "16-byte aligned after the headers and inside the file",
               p.offset, p.filesz, p.memsz));
    return false;
  }
  m.imageOffset = p.offset;
  m.fileBytes = p.filesz;
  m.memoryBytes = p.memsz;
  if (!m.InImage(e.entry, 4)) m.Problem(Format("ELF header: e_entry 0x%X lies outside the image", e.entry));
  if ((p.paddr & kPaddrKernel) == 0) m.Problem(Format("program header: p_paddr 0x%X lacks the kernel bit 31", p.paddr));
  const uint32_t recordOffset = p.paddr & ~kPaddrKernel;
  m.record = recordOffset - p.offset;
  if (recordOffset < p.offset || !m.InFile(m.record, kModuleInfoSize)) {
    m.Problem(Format("program header: p_paddr 0x%X does not point at a module record inside the image", p.paddr));
    return false;
  }
  return true;
}

void CheckSections(Module& m) {
  for (const ElfSection& s : m.elf.sections) {
    if (s.type == kSectionRel || s.type == kSectionRela) {
      m.Problem("section " + s.name + " holds standard ELF relocations, which the console's loader does not apply");
    }
    if ((s.flags & kFlagAlloc) == 0 || s.type == kSectionNull) continue;
    const bool inPlace = s.type == kSectionNobits ? m.InImage(s.addr, s.size) : m.InFile(s.addr, s.size);
    if (!inPlace || s.offset != m.imageOffset + s.addr) {
      m.Problem(Format("section %s (VA 0x%X, %u bytes, file offset 0x%X) does not lie at its place in the image",
                       s.name.c_str(), s.addr, s.size, s.offset));
    }
  }
}

// Every relocation: of the console's kind, of a type its loader applies,
// patching a fitting word inside the image, its pointers and jumps going
// into the image; each HI16 paired with a later LO16 of the same table.
// (A HI16/LO16 pair may make an address outside: the compiler folds
// constant offsets into it.)
void CheckRelocations(Module& m) {
  int count = 0;
  for (const ElfSection& s : m.elf.sections) {
    if (s.type != kSectionConsoleRel) continue;
    std::vector<ElfRelocation> entries;
    std::string error;
    if (s.info >= m.elf.sections.size() || (m.elf.sections[s.info].flags & kFlagAlloc) == 0) {
      m.Problem("relocation section " + s.name + " does not name a section of the image");
      continue;
    }
    if (s.entsize != kRelocationSize || !ReadRelocations(m.elf, s, &entries, &error)) {
      m.Problem("relocation section " + s.name + " is not a table of 8-byte entries");
      continue;
    }
    const ElfSection& target = m.elf.sections[s.info];
    count += static_cast<int>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const ElfRelocation& r = entries[i];
      const uint32_t type = r.info & 0xFF;
      const std::string at = Format("%s entry %zu (offset 0x%X)", s.name.c_str(), i, r.offset);
      if ((r.info >> 8) != 0) {
        m.Problem(at +
                  Format(": r_info 0x%X names segments or a symbol; with one segment it holds only the type", r.info));
        continue;
      }
      if (type != kReloc32 && type != kReloc26 && type != kRelocHi16 && type != kRelocLo16) {
        m.Problem(at + ": " + RelocationName(type) + " is not a type the console's loader applies");
        continue;
      }
      if (r.offset % 4 != 0 || !m.InFile(r.offset, 4) || r.offset < target.addr ||
          r.offset - target.addr >= target.size) {
        m.Problem(at + ": patches a word outside " + target.name + " or outside the image");
        continue;
      }
      m.relocated[r.offset] = type;
      const uint32_t word = m.Word(r.offset);
      const uint32_t op = word >> 26;
      if (type == kReloc26 && (op != 2 && op != 3))
        m.Problem(at + Format(": R_MIPS_26 on 0x%08X, which is no j or jal", word));
      if (type == kReloc26 && (op == 2 || op == 3) && !m.InImage((word & 0x03FFFFFF) << 2, 4)) {
        m.Problem(at +
                  Format(": the jump at 0x%X goes to 0x%X, outside the image", r.offset, (word & 0x03FFFFFF) << 2));
      }
      // A pointer one past the zeroed data is still the image's; anything
      // further would point into whatever lies beyond the module once placed.
      // The record's gp is the exception, checked with the record.
      if (type == kReloc32 && word > m.memoryBytes && r.offset != m.record + kRecordGp) {
        m.Problem(at + Format(": R_MIPS_32 on 0x%08X, which points outside the image", word));
      }
      if (type == kRelocHi16 && op != 0x0F) m.Problem(at + Format(": R_MIPS_HI16 on 0x%08X, which is no lui", word));
      const bool immediateForm = op == 0x09 || (op >= 0x20 && op <= 0x2E && op != 0x27 && op != 0x2C && op != 0x2D) ||
                                 op == 0x30 || op == 0x31 || op == 0x38 || op == 0x39;
      if (type == kRelocLo16 && !immediateForm) {
        m.Problem(at + Format(": R_MIPS_LO16 on 0x%08X, which is no addiu, load or store", word));
      }
      if (type == kRelocHi16) {
        bool paired = false;
        for (size_t j = i + 1; j < entries.size() && !paired; ++j) paired = (entries[j].info & 0xFF) == kRelocLo16;
        if (!paired) m.Problem(at + ": R_MIPS_HI16 with no R_MIPS_LO16 after it in the same table");
      }
    }
  }
  m.report->summary.push_back(Format("relocations: %d", count));
}

void CheckRecord(Module& m, uint32_t* exports, uint32_t* exportsEnd, uint32_t* imports, uint32_t* importsEnd) {
  const int section = FindSection(m.elf, kModuleInfoSection);
  if (section < 0) {
    m.Problem(std::string("the module has no ") + kModuleInfoSection + " section");
  } else {
    const ElfSection& s = m.elf.sections[section];
    if (s.addr != m.record || !ModuleInfoSectionSize(s.size) || s.addr % 16 != 0) {
      m.Problem(Format("%s (VA 0x%X, %u bytes) is not the 16-byte aligned 52-byte record p_paddr points at (VA 0x%X)",
                       kModuleInfoSection, s.addr, s.size, m.record));
    }
  }
  const uint32_t r = m.record;
  if (m.Half(r) != 0x1000) m.Problem(Format("module record: attributes 0x%04X, not kernel mode 0x1000", m.Half(r)));
  if (m.Byte(r + 3) != 1 || m.Byte(r + 2) != 0) {
    m.Problem(Format("module record: version %u.%u, not 1.0", m.Byte(r + 3), m.Byte(r + 2)));
  }
  char name[28] = {};
  for (uint32_t i = 0; i < 28; ++i) name[i] = static_cast<char>(m.Byte(r + 4 + i));
  char expected[28] = {};
  std::memcpy(expected, kModuleName, sizeof kModuleName);
  if (std::memcmp(name, expected, sizeof name) != 0) {
    m.Problem(Format("module record: the name is \"%.27s\", not \"%s\" zero-padded", name, kModuleName));
  }
  const uint32_t gp = m.Word(r + kRecordGp);
  if (gp > m.memoryBytes + kGpReach) m.Problem(Format("module record: gp 0x%X lies far outside the image", gp));
  *exports = m.Word(r + 36);
  *exportsEnd = m.Word(r + 40);
  *imports = m.Word(r + 44);
  *importsEnd = m.Word(r + 48);
  for (uint32_t word = kRecordGp; word < kModuleInfoSize; word += 4) {
    if (!m.HasReloc32(r + word))
      m.Problem(Format("module record: the word at +%u carries no R_MIPS_32 relocation", word));
  }
  if (*exportsEnd < *exports || (*exportsEnd - *exports) % kExportEntrySize != 0 ||
      !m.InFile(*exports, *exportsEnd - *exports)) {
    m.Problem(Format("module record: the export table 0x%X-0x%X is not whole 16-byte entries inside the image",
                     *exports, *exportsEnd));
    *exportsEnd = *exports;
  }
  if (*importsEnd < *imports || (*importsEnd - *imports) % kImportEntrySize != 0 ||
      !m.InFile(*imports, *importsEnd - *imports)) {
    m.Problem(Format("module record: the import table 0x%X-0x%X is not whole 20-byte entries inside the image",
                     *imports, *importsEnd));
    *importsEnd = *imports;
  }
}

bool InCode(const Module& m, uint32_t va) {
  const ElfSection* s = m.SectionAt(va);
  return s != nullptr && (s->flags & kFlagExecute) != 0 && va % 4 == 0;
}

void CheckExports(Module& m, uint32_t begin, uint32_t end) {
  const uint32_t entries = (end - begin) / kExportEntrySize;
  if (entries != 1) {
    m.Problem(Format("exports: %u export entries; the module exports the system library alone", entries));
    if (entries == 0) return;
  }
  const uint32_t e = begin;
  if (m.Word(e) != 0 || m.Half(e + 4) != 0 || m.Half(e + 6) != kSystemExportAttributes || m.Byte(e + 8) != 4 ||
      m.Byte(e + 9) != kSystemExportVariables || m.Half(e + 10) != kSystemExportFunctions) {
    m.Problem(
        Format("exports: the entry (name 0x%X, version 0x%04X, attributes 0x%04X, size %u, %u variables, %u "
               "functions) is not the system library's (0, 0, 0x8000, 4, 1, 2)",
               m.Word(e), m.Half(e + 4), m.Half(e + 6), m.Byte(e + 8), m.Byte(e + 9), m.Half(e + 10)));
    return;
  }
  const uint32_t table = m.Word(e + 12);
  if (!m.HasReloc32(e + 12)) m.Problem("exports: the table pointer carries no R_MIPS_32 relocation");
  if (!m.InFile(table, 4 * 2 * kSystemExportCount)) {
    m.Problem(Format("exports: the NID/address table at 0x%X lies outside the image", table));
    return;
  }
  std::string line = "exports:";
  for (int i = 0; i < kSystemExportCount; ++i) {
    const char* name = kSystemExports[i];
    const uint32_t nid = m.Word(table + 4 * i);
    const uint32_t address = m.Word(table + 4 * (kSystemExportCount + i));
    if (nid != NidOf(name)) m.Problem(Format("exports: NID %d is 0x%08X, not %s's 0x%08X", i, nid, name, NidOf(name)));
    if (!m.HasReloc32(table + 4 * (kSystemExportCount + i))) {
      m.Problem(Format("exports: the address of %s carries no R_MIPS_32 relocation", name));
    }
    const bool function = i < kSystemExportFunctions;
    if (function ? !InCode(m, address) : address != m.record) {
      m.Problem(Format("exports: %s's address 0x%X is not %s", name, address,
                       function ? "code of the image" : "the module record"));
    }
    if (i == 0 && address != m.elf.entry)
      m.Problem(Format("exports: module_start 0x%X differs from e_entry 0x%X", address, m.elf.entry));
    line += Format(" %s 0x%08X at 0x%X;", name, nid, address);
  }
  line.pop_back();
  m.report->summary.push_back(line);
}

struct StubRange {
  uint32_t begin;
  uint32_t end;
  std::string library;
};

void CheckImportEntry(Module& m, uint32_t e, std::vector<std::string>* seen, std::vector<StubRange>* stubs) {
  for (uint32_t word : {0u, 12u, 16u}) {
    if (!m.HasReloc32(e + word))
      m.Problem(Format("imports: entry at 0x%X: word at +%u carries no R_MIPS_32 relocation", e, word));
  }
  const uint32_t nameAt = m.Word(e);
  std::string name;
  for (uint32_t i = 0; m.InFile(nameAt + i, 1) && i < kLongestLibraryName && m.Byte(nameAt + i) != 0; ++i) {
    name += static_cast<char>(m.Byte(nameAt + i));
  }
  if (!m.InFile(nameAt + static_cast<uint32_t>(name.size()), 1) ||
      m.Byte(nameAt + static_cast<uint32_t>(name.size())) != 0) {
    m.Problem(Format("imports: entry at 0x%X: the library name at 0x%X is no string inside the image", e, nameAt));
    return;
  }
  const ConsoleLibrary* library = FindConsoleLibrary(name);
  if (library == nullptr) {
    m.Problem("imports: library \"" + name + "\" is not a console kernel library the module may import");
    return;
  }
  if (std::find(seen->begin(), seen->end(), name) != seen->end())
    m.Problem("imports: library " + name + " is imported twice");
  seen->push_back(name);
  const uint32_t calls = m.Half(e + 10);
  if (m.Half(e + 4) != 0 || m.Half(e + 6) != library->attributes || m.Byte(e + 8) != 5 || m.Byte(e + 9) != 0 ||
      calls == 0) {
    m.Problem(
        Format("imports: %s: version 0x%04X, attributes 0x%04X, size %u, %u variables, %u functions; expected "
               "0, 0x%04X, 5, 0 and at least one",
               library->name, m.Half(e + 4), m.Half(e + 6), m.Byte(e + 8), m.Byte(e + 9), calls, library->attributes));
    if (calls == 0) return;
  }
  const uint32_t nids = m.Word(e + 12);
  const uint32_t stub = m.Word(e + 16);
  if (!m.InFile(nids, 4 * calls)) {
    m.Problem(Format("imports: %s: its %u NIDs at 0x%X lie outside the image", library->name, calls, nids));
    return;
  }
  const int stubSection = FindSection(m.elf, kStubSection);
  const ElfSection* stubSectionHeader = stubSection < 0 ? nullptr : &m.elf.sections[stubSection];
  if (stubSectionHeader == nullptr || stub < stubSectionHeader->addr || stub % 4 != 0 ||
      !Inside(stub - stubSectionHeader->addr, 8 * calls, stubSectionHeader->size) || !m.InFile(stub, 8 * calls)) {
    m.Problem(Format("imports: %s: its %u stubs at 0x%X do not lie in %s", library->name, calls, stub, kStubSection));
    return;
  }
  stubs->push_back({stub, stub + 8 * calls, library->name});
  std::string line = Format("imports: %s (attributes 0x%04X), %u call%s:", library->name, library->attributes, calls,
                            calls == 1 ? "" : "s");
  std::vector<uint32_t> nidsSeen;
  for (uint32_t k = 0; k < calls; ++k) {
    const uint32_t nid = m.Word(nids + 4 * k);
    const char* call = CallWithNid(*library, nid);
    if (call == nullptr) m.Problem(Format("imports: %s: NID 0x%08X is no call of that library", library->name, nid));
    if (std::find(nidsSeen.begin(), nidsSeen.end(), nid) != nidsSeen.end()) {
      m.Problem(Format("imports: %s: NID 0x%08X is imported twice", library->name, nid));
    }
    nidsSeen.push_back(nid);
    const uint32_t at = stub + 8 * k;
    if (m.Word(at) != kStubReturn || m.Word(at + 4) != kNop) {
      m.Problem(Format("imports: %s: the stub at 0x%X is 0x%08X 0x%08X, not jr $ra; nop", library->name, at, m.Word(at),
                       m.Word(at + 4)));
    }
    if (m.relocated.count(at) != 0 || m.relocated.count(at + 4) != 0) {
      m.Problem(Format("imports: %s: the stub at 0x%X carries a relocation", library->name, at));
    }
    line += Format(" %s 0x%08X,", call == nullptr ? "?" : call, nid);
  }
  line.pop_back();
  m.report->summary.push_back(line);
}

void CheckImports(Module& m, uint32_t begin, uint32_t end) {
  std::vector<std::string> seen;
  std::vector<StubRange> stubs;
  for (uint32_t e = begin; e < end; e += kImportEntrySize) CheckImportEntry(m, e, &seen, &stubs);
  std::sort(stubs.begin(), stubs.end(), [](const StubRange& a, const StubRange& b) { return a.begin < b.begin; });
  for (size_t i = 1; i < stubs.size(); ++i) {
    if (stubs[i].begin < stubs[i - 1].end) {
      m.Problem("imports: the stubs of " + stubs[i - 1].library + " and " + stubs[i].library + " overlap");
    }
  }
}

}  // namespace

void CheckModuleStructure(const ElfFile& module, CheckReport* report) {
  Module m{module, report, 0, 0, 0, 0, {}};
  if (!CheckHeaders(m)) return;
  CheckSections(m);
  CheckRelocations(m);
  uint32_t exports = 0, exportsEnd = 0, imports = 0, importsEnd = 0;
  CheckRecord(m, &exports, &exportsEnd, &imports, &importsEnd);
  CheckExports(m, exports, exportsEnd);
  CheckImports(m, imports, importsEnd);
  const int sections = static_cast<int>(module.sections.size());
  report->summary.insert(report->summary.begin(),
                         Format("module \"%s\": %zu bytes, image %u bytes in the file and %u in memory, %d sections",
                                kModuleName, module.bytes.size(), m.fileBytes, m.memoryBytes, sections));
}

void CheckModuleInstructions(const ElfFile& module, CheckReport* report) {
  uint32_t words = 0;
  std::string names;
  for (const ElfSection& s : module.sections) {
    if ((s.flags & kFlagExecute) == 0 || (s.flags & kFlagAlloc) == 0 || s.type != kSectionProgbits) continue;
    names += (names.empty() ? "" : ", ") + s.name;
    for (uint32_t at = 0; at + 4 <= s.size; at += 4, ++words) {
      const uint32_t word = Read32(module.bytes.data() + s.offset + at);
      const InstructionKind kind = ClassifyInstruction(word);
      if (kind.allowed) continue;
      report->problems.push_back(Format(
          "instructions: 0x%08X at 0x%X (%s+0x%X) is %s, not in the console processor's subset", word, s.addr + at,
          s.name.c_str(), at, std::strcmp(kind.name, "unknown") == 0 ? "no known instruction" : kind.name));
    }
  }
  report->summary.push_back(
      Format("instructions: %u words of code in %s", words, names.empty() ? "no section" : names.c_str()));
}

}  // namespace jxqpack
