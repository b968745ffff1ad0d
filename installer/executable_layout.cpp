// Finding the module inside the installer's own executable.
#include "executable_layout.h"

namespace {

// Offsets into the program image's headers.
constexpr size_t kNewHeaderPointer = 0x3C;  // DOS header: file offset of the "PE\0\0" header
constexpr size_t kSectionCount = 6;         // from "PE\0\0": number of sections, 16 bits
constexpr size_t kOptionalHeaderSize = 20;  // from "PE\0\0": size of the optional header, 16 bits
constexpr size_t kSectionTable = 24;        // from "PE\0\0": the optional header, then the section table
constexpr size_t kSectionEntrySize = 40;
constexpr size_t kSectionDataSize = 16;     // in a section entry: size of its data in the file
constexpr size_t kSectionDataPointer = 20;  // in a section entry: file offset of its data

uint32_t Read16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Read32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int64_t ProgramImageEnd(const uint8_t* head, size_t headLength) {
  if (headLength < kNewHeaderPointer + 4 || head[0] != 'M' || head[1] != 'Z') return 0;
  uint64_t pe = Read32(head + kNewHeaderPointer);
  if (pe + kSectionTable > headLength) return 0;
  const uint8_t* header = head + pe;
  if (header[0] != 'P' || header[1] != 'E' || header[2] != 0 || header[3] != 0) return 0;
  uint64_t sections = Read16(header + kSectionCount);
  uint64_t table = pe + kSectionTable + Read16(header + kOptionalHeaderSize);
  if (table + sections * kSectionEntrySize > headLength) return 0;
  int64_t end = 0;
  for (uint64_t i = 0; i < sections; i++) {
    const uint8_t* entry = head + table + i * kSectionEntrySize;
    uint32_t size = Read32(entry + kSectionDataSize);
    if (size == 0) continue;
    int64_t sectionEnd = static_cast<int64_t>(Read32(entry + kSectionDataPointer)) + size;
    if (sectionEnd > end) end = sectionEnd;
  }
  return end;
}

bool TrailerVersion(const uint8_t* trailer, std::string& version) {
  size_t first = 0, last = kTrailerSize;
  while (first < last && trailer[first] <= ' ') first++;
  while (last > first && trailer[last - 1] <= ' ') last--;
  if (first == last) return false;
  for (size_t i = first; i < last; i++) {
    if (trailer[i] < ' ' || trailer[i] > '~') return false;
  }
  version.assign(reinterpret_cast<const char*>(trailer) + first, last - first);
  return true;
}

LayoutFault ReadExecutableLayout(const uint8_t* head, size_t headLength, int64_t fileSize,
                                 const uint8_t* trailer, ExecutableLayout& layout) {
  int64_t imageEnd = ProgramImageEnd(head, headLength);
  if (imageEnd == 0) return LayoutFault::kNotProgramImage;
  // At least one module byte and the whole trailer after the image.
  if (trailer == nullptr || fileSize < imageEnd + 1 + static_cast<int64_t>(kTrailerSize)) {
    return LayoutFault::kNoModule;
  }
  if (!TrailerVersion(trailer, layout.version)) return LayoutFault::kNoTrailer;
  layout.moduleOffset = imageEnd;
  layout.moduleSize = fileSize - imageEnd - static_cast<int64_t>(kTrailerSize);
  return LayoutFault::kNone;
}

const char* LayoutFaultText(LayoutFault fault) {
  switch (fault) {
    case LayoutFault::kNone: break;
    case LayoutFault::kNotProgramImage:
      return "This installer cannot read its own program file. Please download the installer again.";
    case LayoutFault::kNoModule:
      return "This installer carries no JXQ Frobnicator module: its file ends before the module. "
             "Please download the installer again.";
    case LayoutFault::kNoTrailer:
      return "This installer carries no JXQ Frobnicator module: the version text at its end is "
             "missing. Please download the installer again.";
  }
  return "";
}
