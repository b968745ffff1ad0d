// Where things lie in the console's module file, shared by the packer that
// writes it and the check that reads it back.
#pragma once

#include <cstdint>

namespace jxqpack {

// The image (VA 0) starts at the first 16-byte aligned offset after the ELF
// header and the one program header.
constexpr uint32_t kImageOffset = 0x60;
constexpr uint32_t kLoadSegment = 1;
constexpr uint32_t kSegmentReadExecute = 5;
constexpr uint32_t kSegmentAlign = 0x10;
// Bit 31 of p_paddr: the module runs in kernel mode.
constexpr uint32_t kPaddrKernel = 0x80000000;

// e_flags: the architecture, machine and ABI fields, and "noreorder".
constexpr uint32_t kFlagsArchMask = 0xF0000000;
constexpr uint32_t kFlagsArchMips2 = 0x10000000;
constexpr uint32_t kFlagsMachineMask = 0x00FF0000;
constexpr uint32_t kFlagsMachineAllegrex = 0x00A20000;
constexpr uint32_t kFlagsAbiMask = 0x0000F000;
constexpr uint32_t kFlagsAbiEabi32 = 0x00003000;
constexpr uint32_t kFlagsPicMask = 0x00000006;
constexpr uint32_t kFlagsNoReorder = 0x00000001;

constexpr char kModuleInfoSection[] = ".rodata.sceModuleInfo";
constexpr uint32_t kModuleInfoSize = 52;
// The assembler pads a 16-byte aligned section to a multiple of 16, so the
// record's section may end in up to 12 bytes of padding.
constexpr bool ModuleInfoSectionSize(uint32_t size) { return size >= kModuleInfoSize && size < kModuleInfoSize + 16; }
constexpr char kStubSection[] = ".sceStub.text";

constexpr uint32_t Align4(uint32_t value) { return (value + 3) & ~3u; }

}  // namespace jxqpack
