// Loading a console module file: the ELF header and its one program header,
// the module information record (found by its section, else by the program
// header's physical address field, and both must agree), the image placed
// in the kernel partition with its bss cleared, the relocations of the
// console's own section type applied, the exports' module_start and
// module_stop found, and every import resolved by library name and NID.
#include "console/console_module.h"

#include <cstdio>
#include <cstring>

#include "console/console_internal.h"
#include "console/kernel_traps.h"
#include "instruction_subset.h"

namespace sim {
namespace {

constexpr uint16_t kModuleFileType = 0xFFA0;
constexpr uint16_t kMachineMips = 8;
constexpr uint32_t kLoadSegment = 1;
constexpr uint32_t kRelocationSection = 0x700000A0;
constexpr uint32_t kExecutableSection = 0x4;
constexpr uint16_t kKernelModeAttribute = 0x1000;
constexpr uint32_t kInfoRecordSize = 52;
constexpr uint32_t kPageSize = 0x1000;
constexpr uint32_t kLargestImage = 0x00300000;  // the kernel partition's free memory
constexpr int kKernelPartition = 1;
constexpr uint32_t kNidModuleStart = 0xD632ACDB;
constexpr uint32_t kNidModuleStop = 0xCEE8593C;
constexpr char kInfoSectionName[] = ".rodata.sceModuleInfo";

enum RelocationType : uint32_t { kNone = 0, kWord = 2, kJump = 4, kHigh16 = 5, kLow16 = 6 };

// The fields follow the order of the first six words of an ELF section header, which ReadHeaders
// relies on when it fills them by position.
struct Section {
  uint32_t name, type, flags, address, offset, size;
};

// Little-endian fields of a byte buffer, read only where the buffer holds them.
struct Bytes {
  const uint8_t* data;
  uint64_t size;
  // Compares length with what is left after offset instead of adding the two, so a huge offset or
  // length from the file cannot wrap around and pass.
  bool Holds(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }
  // Makes no bounds check, so callers must have covered the four bytes with Holds or InImage
  // first. The memcpy allows an offset of any alignment.
  uint32_t Word(uint64_t offset) const {
    uint32_t v;
    std::memcpy(&v, data + offset, 4);
    return v;
  }
  uint16_t Half(uint64_t offset) const { return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8); }
};

// The working state of one load, passed through all the steps. ApplyRelocations also builds one,
// in which file is the bare entry table instead of an ELF file.
struct Loading {
  Bytes file;
  std::vector<uint8_t> image;  // the module's memory as it will be placed: file bytes, then the cleared bss
  std::vector<Section> sections;
  uint32_t imageOffset = 0;  // file offset of VA 0
  uint32_t fileSize = 0;
  std::string* reason;
  // Always returns false, so a check can set the reason and leave in one statement. Formats may
  // use up to two unsigned values; unused ones are ignored.
  bool Refuse(const char* format, uint32_t a = 0, uint32_t b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(a), static_cast<unsigned>(b));
    *reason = text;
    return false;
  }
  bool InImage(uint32_t va, uint32_t length) const { return va <= image.size() && length <= image.size() - va; }
  uint32_t ImageWord(uint32_t va) const { return Bytes{image.data(), image.size()}.Word(va); }
  void SetImageWord(uint32_t va, uint32_t value) { std::memcpy(image.data() + va, &value, 4); }
};

bool ReadHeaders(Loading& l) {
  const Bytes& f = l.file;
  // 52 bytes is the whole 32-bit ELF header, so the reads at fixed offsets up to 50, here and in
  // FindInfoRecord, need no further check.
  if (!f.Holds(0, 52)) return l.Refuse("the file is too short for an ELF header");
  if (std::memcmp(f.data, "\x7F" "ELF", 4) != 0) return l.Refuse("not an ELF file");
  if (f.data[4] != 1 || f.data[5] != 1) return l.Refuse("not a 32-bit little-endian ELF file");
  if (f.Half(16) != kModuleFileType) return l.Refuse("ELF type 0x%04X is not a relocatable console module", f.Half(16));
  if (f.Half(18) != kMachineMips) return l.Refuse("machine %u is not MIPS", f.Half(18));
  const uint32_t programHeaders = f.Word(28);
  // Only the first program header is checked and used; any further ones are ignored.
  if (f.Half(42) != 32 || f.Half(44) < 1 || !f.Holds(programHeaders, 32)) return l.Refuse("no program header");
  if (f.Word(programHeaders) != kLoadSegment || f.Word(programHeaders + 8) != 0)
    return l.Refuse("the first program header is not a segment loaded at 0");
  l.imageOffset = f.Word(programHeaders + 4);
  l.fileSize = f.Word(programHeaders + 16);
  const uint32_t memorySize = f.Word(programHeaders + 20);
  if (!f.Holds(l.imageOffset, l.fileSize)) return l.Refuse("the segment runs past the end of the file");
  // Memory size must be at least the file size, or the memcpy below would write past the image.
  if (memorySize < l.fileSize || memorySize == 0 || memorySize > kLargestImage)
    return l.Refuse("segment memory size 0x%X does not hold its 0x%X file bytes or is too large", memorySize, l.fileSize);
  // Filling with zeros first is what clears the bss: the copy then covers only the first fileSize
  // bytes.
  l.image.assign(memorySize, 0);
  std::memcpy(l.image.data(), f.data + l.imageOffset, l.fileSize);

  const uint32_t sectionHeaders = f.Word(32);
  const uint32_t count = f.Half(48);
  // A file without sections is accepted. It then gets no relocations, its information record must
  // come from the program header, and MarkCode takes all its file bytes as code.
  if (count == 0) return true;
  if (f.Half(46) != 40 || !f.Holds(sectionHeaders, uint64_t{count} * 40)) return l.Refuse("section headers outside the file");
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t h = sectionHeaders + uint64_t{i} * 40;
    l.sections.push_back(Section{f.Word(h), f.Word(h + 4), f.Word(h + 8), f.Word(h + 12), f.Word(h + 16), f.Word(h + 20)});
  }
  return true;
}

// The VA of the module information record.
bool FindInfoRecord(Loading& l, uint32_t* va) {
  const Bytes& f = l.file;
  const uint32_t physical = f.Word(f.Word(28) + 12);
  // Dropping the top bit leaves a file offset. With 0x80000A60 and an image offset of 0xA0, the
  // record is at VA 0x9C0.
  const uint32_t fileOffset = physical & 0x7FFFFFFF;
  // An offset before the image makes the subtraction below wrap, so that result is not used and
  // only a section can supply the address.
  bool fromHeader = fileOffset >= l.imageOffset;
  *va = fileOffset - l.imageOffset;
  const uint32_t names = f.Half(50);
  // Without sections, or with a name table index out of range, the program header's value stands
  // alone.
  if (names < l.sections.size()) {
    const Section& table = l.sections[names];
    for (const Section& s : l.sections) {
      // The comparison includes the terminating zero, so a longer section name that merely begins
      // the same way does not match.
      const uint64_t at = uint64_t{table.offset} + s.name;
      if (s.name >= table.size || !f.Holds(at, sizeof kInfoSectionName) ||
          std::memcmp(f.data + at, kInfoSectionName, sizeof kInfoSectionName) != 0)
        continue;
      if (fromHeader && s.address != *va)
        return l.Refuse("the module information record's section (0x%X) and program header (0x%X) disagree",
                        s.address, *va);
      *va = s.address;
      // From here on a second section of the same name must give the same address too.
      fromHeader = true;
    }
  }
  // The record must lie wholly in the file bytes, since in the bss it would read as zeros. InImage
  // comes first, so the sum after it cannot wrap.
  if (!fromHeader || !l.InImage(*va, kInfoRecordSize) || *va + kInfoRecordSize > l.fileSize)
    return l.Refuse("no module information record in the image");
  return true;
}

// Here l.file is the entry table: each entry is a word with the image offset, then a word with the
// type in its low byte. Entries change the image as they go, so a refusal leaves the earlier ones
// applied.
bool ApplyEntries(Loading& l, uint32_t count, uint32_t base) {
  const Bytes& f = l.file;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t offset = f.Word(8 * uint64_t{i});
    const uint32_t info = f.Word(8 * uint64_t{i} + 4);
    const uint32_t type = info & 0xFF;
    // Skipped before the checks, so the rest of such an entry may hold anything.
    if (type == kNone) continue;
    if ((info >> 8) != 0) return l.Refuse("relocation at 0x%X names segment indices 0x%X; the image has one", offset, info >> 8);
    if (offset % 4 != 0 || !l.InImage(offset, 4)) return l.Refuse("relocation at 0x%X outside the image", offset);
    const uint32_t word = l.ImageWord(offset);
    switch (type) {
      case kWord:
        l.SetImageWord(offset, word + base);
        break;
      case kJump:
        // The field counts words, hence base >> 2. With base 0x88100000, a field of 0x40 (VA
        // 0x100) becomes 0x02040040, which is 0x08100100 in bytes; the processor takes the top
        // four bits from the program counter, giving 0x88100100.
        l.SetImageWord(offset, (word & 0xFC000000) | ((word + (base >> 2)) & 0x03FFFFFF));
        break;
      case kHigh16: {
        // The search passes over other entries, so several HI16 entries in a row can share one
        // LO16. That LO16's own entry comes later in the table, so its half is read here before
        // that entry changes it.
        uint32_t pair = i + 1;
        while (pair < count && (f.Word(8 * uint64_t{pair} + 4) & 0xFF) != kLow16) ++pair;
        if (pair == count) return l.Refuse("HI16 relocation at 0x%X without a LO16 after it", offset);
        const uint32_t lowOffset = f.Word(8 * uint64_t{pair});
        if (lowOffset % 4 != 0 || !l.InImage(lowOffset, 4)) return l.Refuse("relocation at 0x%X outside the image", lowOffset);
        const int32_t low = static_cast<int16_t>(l.ImageWord(lowOffset) & 0xFFFF);
        const uint32_t address = (word << 16) + static_cast<uint32_t>(low) + base;
        // Adding 0x8000 makes up for the processor sign-extending the low half. With base
        // 0x88000000, high half 1 and low half 0x8000, address is 0x88008000; the stored high half
        // is 0x8801, and 0x88010000 - 0x8000 gives the address back.
        l.SetImageWord(offset, (word & 0xFFFF0000) | (((address + 0x8000) >> 16) & 0xFFFF));
        break;
      }
      case kLow16:
        // A carry out of the low half is dropped here because the HI16 case has already counted
        // it.
        l.SetImageWord(offset, (word & 0xFFFF0000) | ((word + base) & 0xFFFF));
        break;
      default:
        return l.Refuse("relocation type %u at 0x%X is not one the console applies", type, offset);
    }
  }
  return true;
}

bool ApplyTable(Loading& l, const Section& table, uint32_t base) {
  if (table.size % 8 != 0 || !l.file.Holds(table.offset, table.size)) return l.Refuse("relocation table outside the file");
  // The image is lent to ApplyRelocations, which swaps it out of l and back in, so it is not
  // copied for each table.
  return ApplyRelocations(l.file.data + table.offset, table.size / 8, base, &l.image, l.reason);
}

// A relocated address of the image as a VA, checked to lie inside it.
bool ImageVa(Loading& l, uint32_t address, uint32_t base, uint32_t length, const char* what, uint32_t* va) {
  *va = address - base;
  // An address below base wraps to a very large VA and fails this check as well.
  if (l.InImage(*va, length)) return true;
  char format[96];
  // The doubled percent sign survives this first formatting as a single one, leaving a place for
  // Refuse to put the address.
  std::snprintf(format, sizeof format, "%s at 0x%%X outside the image", what);
  return l.Refuse(format, address);
}

// Must run after the relocations, because the bounds and the table pointers are relocated
// addresses. Only entries whose first word, the library name, is zero are searched; the others are
// stepped over.
bool FindExports(Loading& l, ConsoleModule* m, uint32_t top, uint32_t bottom) {
  uint32_t at = 0, end = 0;
  if (!ImageVa(l, top, m->base, 0, "export table", &at) || !ImageVa(l, bottom, m->base, 0, "export table", &end))
    return false;
  while (at + 16 <= end) {
    const uint32_t size = 4u * l.image[at + 8];
    // The minimum also guarantees progress: a size of 0 would keep the loop on the same entry
    // forever.
    if (size < 16) return l.Refuse("export entry at 0x%X has size %u", m->base + at, size);
    const uint32_t functions = l.image[at + 10] | l.image[at + 11] << 8;
    const uint32_t entries = functions + l.image[at + 9];
    uint32_t table = 0;
    if (l.ImageWord(at) == 0) {
      if (!ImageVa(l, l.ImageWord(at + 12), m->base, 8 * entries, "export NID table", &table)) return false;
      for (uint32_t k = 0; k < functions; ++k) {
        const uint32_t nid = l.ImageWord(table + 4 * k);
        // The table holds all the NIDs, functions before variables, then all the addresses in the
        // same order. With 2 functions and 1 variable, entries is 3 and the address of function 1
        // is at table + 16.
        const uint32_t address = l.ImageWord(table + 4 * (entries + k));
        if (nid == kNidModuleStart) m->start = address;
        if (nid == kNidModuleStop) m->stop = address;
      }
    }
    at += size;
  }
  if (m->start == 0) return l.Refuse("no module_start export");
  return true;
}

// Collects a stub for every imported function first, then lays them out in stubCalls, whose size
// is known only once the lowest and highest stub addresses are. Needs m->codeEnd, so MarkCode must
// have run.
bool ResolveImports(Loading& l, ConsoleModule* m, uint32_t top, uint32_t bottom) {
  uint32_t at = 0, end = 0;
  if (!ImageVa(l, top, m->base, 0, "import table", &at) || !ImageVa(l, bottom, m->base, 0, "import table", &end))
    return false;
  struct Stub {
    uint32_t address;
    const KernelCall* call;
  };
  std::vector<Stub> stubs;
  while (at + 20 <= end) {
    const uint32_t size = 4u * l.image[at + 8];
    if (size < 20) return l.Refuse("import entry at 0x%X has size %u", m->base + at, size);
    uint32_t name = 0, nids = 0, first = 0;
    const uint32_t functions = l.image[at + 10] | l.image[at + 11] << 8;
    if (!ImageVa(l, l.ImageWord(at), m->base, 1, "import library name", &name) ||
        !ImageVa(l, l.ImageWord(at + 12), m->base, 4 * functions, "import NID table", &nids) ||
        !ImageVa(l, l.ImageWord(at + 16), m->base, 8 * functions, "import stubs", &first))
      return false;
    const char* library = reinterpret_cast<const char*>(l.image.data() + name);
    // The check above covered only the name's first byte; this one finds its end before the name
    // is used as a C string.
    if (std::memchr(library, 0, l.image.size() - name) == nullptr) return l.Refuse("import library name runs past the image");
    if (!KnownLibrary(library)) {
      *l.reason = std::string("unknown library ") + library;
      return false;
    }
    for (uint32_t k = 0; k < functions; ++k) {
      const uint32_t nid = l.ImageWord(nids + 4 * k);
      const KernelCall* call = FindKernelCall(library, nid);
      if (call == nullptr) {
        char text[160];
        std::snprintf(text, sizeof text, "unknown NID 0x%08X in library %s", static_cast<unsigned>(nid), library);
        *l.reason = text;
        return false;
      }
      stubs.push_back(Stub{m->base + first + 8 * k, call});
    }
    at += size;
  }
  // stubStart and stubEnd then stay equal, and the emulated processor installs no stub hook for
  // the module.
  if (stubs.empty()) return true;
  m->stubStart = m->stubEnd = stubs.front().address;
  for (const Stub& s : stubs) {
    if (s.address + 8 > m->codeEnd) return l.Refuse("import stub at 0x%X outside the code", s.address);
    m->stubStart = std::min(m->stubStart, s.address);
    m->stubEnd = std::max(m->stubEnd, s.address + 8);
  }
  // One slot per 8 bytes, gaps included. Two stubs at 0x100 and one at 0x120 give a range of 0x100
  // to 0x128 and five slots, of which 2 and 3 stay null; StubHook reports a jump to such a slot as
  // a fault.
  m->stubCalls.assign((m->stubEnd - m->stubStart) / 8, nullptr);
  for (const Stub& s : stubs) {
    // Stubs must sit a multiple of 8 bytes from the lowest one, and no two may claim the same
    // slot, since StubHook finds the call by dividing the offset by 8.
    if ((s.address - m->stubStart) % 8 != 0 || m->stubCalls[(s.address - m->stubStart) / 8] != nullptr)
      return l.Refuse("import stubs at 0x%X overlap", s.address);
    m->stubCalls[(s.address - m->stubStart) / 8] = s.call;
  }
  return true;
}

// The executable sections' end, and every word in them the processor lacks.
void MarkCode(Loading& l, ConsoleModule* m) {
  uint32_t end = 0;
  for (const Section& s : l.sections) {
    // An executable section that does not fit the image is passed over, not refused.
    if ((s.flags & kExecutableSection) == 0 || !l.InImage(s.address, s.size)) continue;
    end = std::max(end, s.address + s.size);
    // Addresses are added in rising order within a section, which lets the engine cover
    // neighbouring words with a single hook.
    for (uint32_t va = s.address; va + 4 <= s.address + s.size; va += 4)
      if (!jxqpack::ClassifyInstruction(l.ImageWord(va)).allowed) m->outsideSubset.push_back(m->base + va);
  }
  if (l.sections.empty()) end = l.fileSize;
  // Rounds up to a whole page, so an end of 0x1234 becomes 0x2000, because execute permission is
  // given by page.
  m->codeEnd = m->base + ((end + kPageSize - 1) & ~(kPageSize - 1));
}

// Works on l.image throughout and writes console memory only as the last step, so a refused module
// never reaches it. The block is still needed early, as the relocations depend on its address.
bool Load(Loading& l, ConsoleModule* m) {
  uint32_t infoVa = 0;
  if (!ReadHeaders(l) || !FindInfoRecord(l, &infoVa)) return false;
  const uint16_t attributes = static_cast<uint16_t>(l.image[infoVa] | l.image[infoVa + 1] << 8);
  if ((attributes & kKernelModeAttribute) == 0)
    return l.Refuse("not a kernel-mode module (attributes 0x%04X)", attributes);
  // Copies one byte less than the array holds, so the zero it was initialized with stays as the
  // terminator.
  std::memcpy(m->name, l.image.data() + infoVa + 4, sizeof m->name - 1);

  const uint32_t size = static_cast<uint32_t>(l.image.size());
  // Stored in the module at once, so that LoadConsoleModule can free the block if a later step
  // fails.
  m->blockId = AllocateConsoleBlock(kKernelPartition, m->name, 0, size, kPageSize);
  if (m->blockId < 0) return l.Refuse("no room for 0x%X bytes in the kernel partition", size);
  m->base = BlockConsoleAddress(m->blockId) | kKernelSegment;
  m->memorySize = size;
  for (const Section& s : l.sections)
    if (s.type == kRelocationSection && !ApplyTable(l, s, m->base)) return false;

  m->info = m->base + infoVa;
  m->gp = l.ImageWord(infoVa + 32);
  // Runs before ResolveImports and the module_start check, which both compare against codeEnd, and
  // after the relocations, so it classifies the words that will really run.
  MarkCode(l, m);
  if (!FindExports(l, m, l.ImageWord(infoVa + 36), l.ImageWord(infoVa + 40)) ||
      !ResolveImports(l, m, l.ImageWord(infoVa + 44), l.ImageWord(infoVa + 48)))
    return false;
  if (m->start < m->base || m->start >= m->codeEnd) return l.Refuse("module_start at 0x%X outside the code", m->start);
  std::memcpy(MemoryAt(m->base, size), l.image.data(), size);
  return true;
}

constexpr int kMaxLoaded = 16;
struct LoadedModules {
  const ConsoleModule* modules[kMaxLoaded] = {};
  int count = 0;
};
// Holds plain pointers and owns nothing: a module added here must outlive its place in the list,
// and UnloadConsoleModule does not remove it.
LoadedModules gLoaded;

}  // namespace

// The console loader's rules for each entry, in table order; an HI16 takes
// the sign-extended immediate of the next LO16 entry of the same table.
bool ApplyRelocations(const uint8_t* entries, uint32_t count, uint32_t base, std::vector<uint8_t>* image,
                      std::string* reason) {
  Loading l{Bytes{entries, uint64_t{count} * 8}, {}, {}, 0, 0, reason};
  // Swapped back below whether or not the entries applied, so the caller always gets its image
  // again.
  l.image.swap(*image);
  const bool applied = ApplyEntries(l, count, base);
  l.image.swap(*image);
  return applied;
}

bool IsConsoleModuleFile(const std::vector<char>& file) {
  // The type is the half at offset 16, hence the minimum of 18 bytes. The casts keep a signed char
  // from spreading its sign into the upper byte.
  return file.size() >= 18 && std::memcmp(file.data(), "\x7F" "ELF", 4) == 0 &&
         (static_cast<uint8_t>(file[16]) | static_cast<uint8_t>(file[17]) << 8) == kModuleFileType;
}

// Expects a module that holds no block, since loading overwrites blockId. After a failure the
// other fields may be partly filled.
bool LoadConsoleModule(const std::vector<char>& file, ConsoleModule* module, std::string* reason) {
  Loading l{Bytes{reinterpret_cast<const uint8_t*>(file.data()), file.size()}, {}, {}, 0, 0, reason};
  if (Load(l, module)) return true;
  UnloadConsoleModule(module);
  return false;
}

void UnloadConsoleModule(ConsoleModule* module) {
  if (module->blockId >= 0) FreeBlock(module->blockId);
  // Makes a second call harmless, as only a block id of 0 or more is freed.
  module->blockId = -1;
}

const ConsoleModule* ModuleContaining(uint32_t address) {
  // Comparing without the segment bits finds the module through any view of the same memory,
  // cached or uncached.
  const uint32_t physical = address & kSegmentOffsetMask;
  for (int i = 0; i < gLoaded.count; ++i) {
    const ConsoleModule* m = gLoaded.modules[i];
    const uint32_t start = m->base & kSegmentOffsetMask;
    if (physical >= start && physical - start < m->memorySize) return m;
  }
  return nullptr;
}

// Once 16 modules are listed, a further one is left out without a report.
void AddLoadedModule(const ConsoleModule* module) {
  if (gLoaded.count < kMaxLoaded) gLoaded.modules[gLoaded.count++] = module;
}
// Empties the list only; the modules keep their memory.
void ForgetLoadedModules() { gLoaded = LoadedModules{}; }
int LoadedModuleCount() { return gLoaded.count; }
// The index is not checked and must be below LoadedModuleCount().
const ConsoleModule* LoadedModule(int index) { return gLoaded.modules[index]; }

}  // namespace sim
