// The kernel call table of the emulated processor. Each entry reads its
// arguments from the frame, turns console addresses into host memory of the
// simulator (a pointer argument of 0 is a null pointer; an unmapped range is
// a fault, as ConsolePointer reports it) and calls the simulated kernel's
// own routine, so a call behaves exactly as it does for a host plug-in.
#include "console/kernel_traps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "console/emulated_cpu.h"
#include "core/console_memory.h"
#include "core/kernel.h"
#include "nid.h"

namespace sim {
namespace {

// ---- Console addresses into host memory ---------------------------------------

uint8_t gNothing[16];  // what a zero-length access at an unmapped address gets

uint8_t* Bytes(uint32_t address, uint32_t size, bool write) {
  if (address == 0) return nullptr;
  if (size == 0) {
    uint8_t* p = MemoryAt(address, 0);
    return p != nullptr ? p : gNothing;
  }
  return ConsolePointer(address, size, write);
}

// A zero-terminated string at address (at most limit bytes are looked at);
// a string that runs out of mapped memory is a fault and reads as "".
const char* String(uint32_t address, uint32_t limit = UINT32_MAX) {
  if (address == 0) return nullptr;
  const uint32_t mapped = MappedBytesFrom(address);
  const char* p = reinterpret_cast<const char*>(MemoryAt(address, mapped));
  if (p != nullptr && (std::memchr(p, 0, mapped) != nullptr || mapped >= limit)) return p;
  char report[160];
  std::snprintf(report, sizeof report, "fault: read of a string at 0x%08X that runs past mapped memory",
                static_cast<unsigned>(address));
  RaiseFault(report);
  return "";
}

// The length of the string at address, at most limit.
uint32_t StringLength(uint32_t address, uint32_t limit = UINT32_MAX) {
  const char* s = String(address, limit);
  if (s == nullptr) return 0;
  const uint32_t mapped = MappedBytesFrom(address);
  const uint32_t bound = mapped != 0 && mapped < limit ? mapped : limit;
  return static_cast<uint32_t>(strnlen(s, bound));
}

// A path: a null pointer names no file, so the call fails as for "".
const char* Path(uint32_t address) {
  const char* s = String(address);
  return s != nullptr ? s : "";
}

uint32_t Arg(const CallFrame& f, int i) { return f.arguments[i]; }
int SignedArg(const CallFrame& f, int i) { return static_cast<int>(f.arguments[i]); }
void Return(CallFrame& f, int value) { f.v0 = static_cast<uint32_t>(value); }
void Return(CallFrame& f, uint32_t value) { f.v0 = value; }

// ---- sceDisplay_driver -------------------------------------------------------

void DisplayGetFrameBuf(CallFrame& f) {
  Return(f, sceDisplayGetFrameBuf(reinterpret_cast<uint32_t*>(Bytes(Arg(f, 0), 4, true)),
                                  reinterpret_cast<int*>(Bytes(Arg(f, 1), 4, true)),
                                  reinterpret_cast<int*>(Bytes(Arg(f, 2), 4, true)), SignedArg(f, 3)));
}
void DisplayWaitVblankStart(CallFrame& f) { Return(f, sceDisplayWaitVblankStart()); }

// ---- sceCtrl_driver ----------------------------------------------------------

void CtrlSetSamplingCycle(CallFrame& f) { Return(f, sceCtrlSetSamplingCycle(SignedArg(f, 0))); }
void CtrlSetSamplingMode(CallFrame& f) { Return(f, sceCtrlSetSamplingMode(SignedArg(f, 0))); }
void CtrlPeekBufferPositive(CallFrame& f) {
  const int count = SignedArg(f, 1);
  const uint32_t size = count > 0 ? static_cast<uint32_t>(count) * sizeof(SceCtrlData) : 0;
  Return(f, sceCtrlPeekBufferPositive(reinterpret_cast<SceCtrlData*>(Bytes(Arg(f, 0), size, true)), count));
}

// ---- IoFileMgrForKernel ------------------------------------------------------

void IoOpen(CallFrame& f) { Return(f, sceIoOpen(Path(Arg(f, 0)), SignedArg(f, 1), SignedArg(f, 2))); }
void IoRead(CallFrame& f) { Return(f, sceIoRead(SignedArg(f, 0), Bytes(Arg(f, 1), Arg(f, 2), true), Arg(f, 2))); }
void IoWrite(CallFrame& f) {
  Return(f, sceIoWrite(SignedArg(f, 0), Bytes(Arg(f, 1), Arg(f, 2), false), Arg(f, 2)));
}
void IoClose(CallFrame& f) { Return(f, sceIoClose(SignedArg(f, 0))); }
// The 64-bit offset comes in the even/odd pair $a2:$a3, whence in $t0; the
// 64-bit result goes back in $v0:$v1.
void IoLseek(CallFrame& f) {
  const int64_t offset = static_cast<int64_t>(uint64_t{Arg(f, 2)} | uint64_t{Arg(f, 3)} << 32);
  const uint64_t position = static_cast<uint64_t>(sceIoLseek(SignedArg(f, 0), offset, SignedArg(f, 4)));
  f.v0 = static_cast<uint32_t>(position);
  f.v1 = static_cast<uint32_t>(position >> 32);
}
void IoDopen(CallFrame& f) { Return(f, sceIoDopen(Path(Arg(f, 0)))); }
void IoDread(CallFrame& f) {
  Return(f, sceIoDread(SignedArg(f, 0), reinterpret_cast<SceIoDirent*>(Bytes(Arg(f, 1), sizeof(SceIoDirent), true))));
}
void IoDclose(CallFrame& f) { Return(f, sceIoDclose(SignedArg(f, 0))); }
void IoMkdir(CallFrame& f) { Return(f, sceIoMkdir(Path(Arg(f, 0)), SignedArg(f, 1))); }
void IoRemove(CallFrame& f) { Return(f, sceIoRemove(Path(Arg(f, 0)))); }

// ---- ThreadManForKernel -------------------------------------------------------

// The entry is a console code address of the calling module; the option
// record ($t1) is not read, as for a host plug-in.
void KernelCreateThread(CallFrame& f) {
  Return(f, CreateEmulatedThread(String(Arg(f, 0)), Arg(f, 1), f.module, SignedArg(f, 2), SignedArg(f, 3), Arg(f, 4)));
}
void KernelStartThread(CallFrame& f) {
  Return(f, sceKernelStartThread(SignedArg(f, 0), Arg(f, 1), Bytes(Arg(f, 2), Arg(f, 1), false)));
}
void KernelDelayThread(CallFrame& f) { Return(f, sceKernelDelayThread(Arg(f, 0))); }
void KernelExitDeleteThread(CallFrame& f) { Return(f, sceKernelExitDeleteThread(SignedArg(f, 0))); }
void KernelGetThreadmanIdList(CallFrame& f) {
  const int size = SignedArg(f, 2);
  const uint32_t bytes = size > 0 ? static_cast<uint32_t>(size) * 4 : 0;
  Return(f, sceKernelGetThreadmanIdList(SignedArg(f, 0), reinterpret_cast<int*>(Bytes(Arg(f, 1), bytes, true)), size,
                                        reinterpret_cast<int*>(Bytes(Arg(f, 3), 4, true))));
}
void KernelReferThreadStatus(CallFrame& f) {
  Return(f, sceKernelReferThreadStatus(
                SignedArg(f, 0), reinterpret_cast<SceKernelThreadInfo*>(Bytes(Arg(f, 1), sizeof(SceKernelThreadInfo), true))));
}
void KernelSuspendThread(CallFrame& f) { Return(f, sceKernelSuspendThread(SignedArg(f, 0))); }
void KernelResumeThread(CallFrame& f) { Return(f, sceKernelResumeThread(SignedArg(f, 0))); }

// ---- SysMemForKernel ----------------------------------------------------------

// Blocks of emulated code lie in console memory; their head address is the
// kernel segment's view of it, as the console gives a kernel module.
void KernelAllocPartitionMemory(CallFrame& f) {
  CheckTurn("sceKernelAllocPartitionMemory");
  Return(f, AllocateConsoleBlock(SignedArg(f, 0), String(Arg(f, 1)), SignedArg(f, 2), Arg(f, 3), 16));
}
void KernelGetBlockHeadAddr(CallFrame& f) {
  CheckTurn("sceKernelGetBlockHeadAddr");
  const uint32_t address = BlockConsoleAddress(SignedArg(f, 0));
  Return(f, address != 0 ? address | kKernelSegment : 0u);
}
void KernelFreePartitionMemory(CallFrame& f) {
  CheckTurn("sceKernelFreePartitionMemory");
  Return(f, FreeBlock(SignedArg(f, 0)));
}

// ---- SysclibForKernel ---------------------------------------------------------
// The C library's routines on console memory; those that return a pointer
// return the console address it stands for.

void Memset(CallFrame& f) {
  if (uint8_t* p = Bytes(Arg(f, 0), Arg(f, 2), true)) std::memset(p, static_cast<int>(Arg(f, 1)), Arg(f, 2));
  Return(f, Arg(f, 0));
}
void Memcpy(CallFrame& f) {
  uint8_t* to = Bytes(Arg(f, 0), Arg(f, 2), true);
  const uint8_t* from = Bytes(Arg(f, 1), Arg(f, 2), false);
  if (to != nullptr && from != nullptr) std::memmove(to, from, Arg(f, 2));  // overlap is the caller's fault, not the host's
  Return(f, Arg(f, 0));
}
void Memmove(CallFrame& f) { Memcpy(f); }
void Memcmp(CallFrame& f) {
  const uint8_t* a = Bytes(Arg(f, 0), Arg(f, 2), false);
  const uint8_t* b = Bytes(Arg(f, 1), Arg(f, 2), false);
  Return(f, a != nullptr && b != nullptr ? std::memcmp(a, b, Arg(f, 2)) : 0);
}
void Strlen(CallFrame& f) { Return(f, StringLength(Arg(f, 0))); }
void Strcpy(CallFrame& f) {
  const uint32_t length = StringLength(Arg(f, 1));
  const uint8_t* from = Bytes(Arg(f, 1), length + 1, false);
  if (uint8_t* to = Bytes(Arg(f, 0), length + 1, true); to != nullptr && from != nullptr) std::memmove(to, from, length + 1);
  Return(f, Arg(f, 0));
}
void Strncpy(CallFrame& f) {
  const uint32_t n = Arg(f, 2);
  const uint32_t length = StringLength(Arg(f, 1), n);
  const uint8_t* from = Bytes(Arg(f, 1), length, false);
  if (uint8_t* to = Bytes(Arg(f, 0), n, true)) {
    if (from != nullptr) std::memmove(to, from, length);
    std::memset(to + length, 0, n - length);
  }
  Return(f, Arg(f, 0));
}
void Strcat(CallFrame& f) {
  const uint32_t start = StringLength(Arg(f, 0));
  const uint32_t length = StringLength(Arg(f, 1));
  const uint8_t* from = Bytes(Arg(f, 1), length + 1, false);
  if (uint8_t* to = Bytes(Arg(f, 0) + start, length + 1, true); to != nullptr && from != nullptr)
    std::memmove(to, from, length + 1);
  Return(f, Arg(f, 0));
}
void Strncat(CallFrame& f) {
  const uint32_t start = StringLength(Arg(f, 0));
  const uint32_t length = StringLength(Arg(f, 1), Arg(f, 2));
  const uint8_t* from = Bytes(Arg(f, 1), length, false);
  if (uint8_t* to = Bytes(Arg(f, 0) + start, length + 1, true); to != nullptr && from != nullptr) {
    std::memmove(to, from, length);
    to[length] = 0;
  }
  Return(f, Arg(f, 0));
}
void Strcmp(CallFrame& f) {
  const char* a = String(Arg(f, 0));
  const char* b = String(Arg(f, 1));
  Return(f, a != nullptr && b != nullptr ? std::strcmp(a, b) : 0);
}
void Strncmp(CallFrame& f) {
  const uint32_t n = Arg(f, 2);
  const char* a = String(Arg(f, 0), n);
  const char* b = String(Arg(f, 1), n);
  Return(f, a != nullptr && b != nullptr ? std::strncmp(a, b, n) : 0);
}
// The console address of the character found, or 0.
uint32_t Found(uint32_t address, const char* start, const char* found) {
  return found != nullptr ? address + static_cast<uint32_t>(found - start) : 0;
}
void Strchr(CallFrame& f) {
  const char* s = String(Arg(f, 0));
  Return(f, s != nullptr ? Found(Arg(f, 0), s, std::strchr(s, static_cast<char>(Arg(f, 1)))) : 0u);
}
void Strrchr(CallFrame& f) {
  const char* s = String(Arg(f, 0));
  Return(f, s != nullptr ? Found(Arg(f, 0), s, std::strrchr(s, static_cast<char>(Arg(f, 1)))) : 0u);
}
void Strstr(CallFrame& f) {
  const char* s = String(Arg(f, 0));
  const char* part = String(Arg(f, 1));
  Return(f, s != nullptr && part != nullptr ? Found(Arg(f, 0), s, std::strstr(s, part)) : 0u);
}
// A 32-bit unsigned long: a value too large for it is 0xFFFFFFFF, and a
// negated one wraps as on the console.
void Strtoul(CallFrame& f) {
  const char* s = String(Arg(f, 0));
  if (s == nullptr) return Return(f, 0u);
  char* end = nullptr;
  const char* digits = s;
  while (*digits == ' ' || (*digits >= '\t' && *digits <= '\r')) ++digits;
  const bool negated = *digits == '-';
  unsigned long long value = std::strtoull(negated ? digits + 1 : digits, &end, SignedArg(f, 2));
  if (end == digits + 1 && negated) end = const_cast<char*>(s);
  if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  else if (negated) value = static_cast<uint32_t>(0u - static_cast<uint32_t>(value));
  if (uint8_t* endPointer = Bytes(Arg(f, 1), 4, true)) {
    const uint32_t endAddress = Found(Arg(f, 0), s, end);
    std::memcpy(endPointer, &endAddress, 4);
  }
  Return(f, static_cast<uint32_t>(value));
}
// The integer and string conversions, with flags, width and precision;
// arguments follow the format in the argument words.
void Sprintf(CallFrame& f) {
  const char* format = String(Arg(f, 1));
  std::string out;
  int next = 2;
  auto argument = [&]() { return next < CallFrame::kArguments ? Arg(f, next++) : 0u; };
  for (const char* p = format; p != nullptr && *p != 0; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    std::string directive = "%";
    while (*++p != 0 && std::strchr("-+ #0", *p) != nullptr) directive += *p;
    while (*p >= '0' && *p <= '9') directive += *p++;
    if (*p == '.') {
      directive += *p++;
      while (*p >= '0' && *p <= '9') directive += *p++;
    }
    while (*p == 'l' || *p == 'h') ++p;
    if (*p == 0) break;
    char piece[512];
    switch (*p) {
      case 'd': case 'i':
        std::snprintf(piece, sizeof piece, (directive + 'd').c_str(), static_cast<int>(argument()));
        break;
      case 'u': case 'x': case 'X': case 'o': case 'c':
        std::snprintf(piece, sizeof piece, (directive + *p).c_str(), argument());
        break;
      case 'p':
        std::snprintf(piece, sizeof piece, "0x%08x", argument());
        break;
      case 's': {
        const char* s = String(argument());
        std::snprintf(piece, sizeof piece, (directive + 's').c_str(), s != nullptr ? s : "(null)");
        break;
      }
      default:
        std::snprintf(piece, sizeof piece, "%c", *p);
    }
    out += piece;
  }
  if (uint8_t* to = Bytes(Arg(f, 0), static_cast<uint32_t>(out.size()) + 1, true)) std::memcpy(to, out.c_str(), out.size() + 1);
  Return(f, static_cast<uint32_t>(out.size()));
}

// The libraries and calls a kernel module may import, with the library
// entries' names as the console's loader matches them.
constexpr KernelCall kCalls[] = {
    {"sceDisplay_driver", "sceDisplayGetFrameBuf", DisplayGetFrameBuf},
    {"sceDisplay_driver", "sceDisplayWaitVblankStart", DisplayWaitVblankStart},
    {"sceCtrl_driver", "sceCtrlSetSamplingCycle", CtrlSetSamplingCycle},
    {"sceCtrl_driver", "sceCtrlSetSamplingMode", CtrlSetSamplingMode},
    {"sceCtrl_driver", "sceCtrlPeekBufferPositive", CtrlPeekBufferPositive},
    {"IoFileMgrForKernel", "sceIoOpen", IoOpen},
    {"IoFileMgrForKernel", "sceIoRead", IoRead},
    {"IoFileMgrForKernel", "sceIoWrite", IoWrite},
    {"IoFileMgrForKernel", "sceIoClose", IoClose},
    {"IoFileMgrForKernel", "sceIoLseek", IoLseek},
    {"IoFileMgrForKernel", "sceIoDopen", IoDopen},
    {"IoFileMgrForKernel", "sceIoDread", IoDread},
    {"IoFileMgrForKernel", "sceIoDclose", IoDclose},
    {"IoFileMgrForKernel", "sceIoMkdir", IoMkdir},
    {"IoFileMgrForKernel", "sceIoRemove", IoRemove},
    {"ThreadManForKernel", "sceKernelCreateThread", KernelCreateThread},
    {"ThreadManForKernel", "sceKernelStartThread", KernelStartThread},
    {"ThreadManForKernel", "sceKernelDelayThread", KernelDelayThread},
    {"ThreadManForKernel", "sceKernelExitDeleteThread", KernelExitDeleteThread},
    {"ThreadManForKernel", "sceKernelGetThreadmanIdList", KernelGetThreadmanIdList},
    {"ThreadManForKernel", "sceKernelReferThreadStatus", KernelReferThreadStatus},
    {"ThreadManForKernel", "sceKernelSuspendThread", KernelSuspendThread},
    {"ThreadManForKernel", "sceKernelResumeThread", KernelResumeThread},
    {"SysMemForKernel", "sceKernelAllocPartitionMemory", KernelAllocPartitionMemory},
    {"SysMemForKernel", "sceKernelGetBlockHeadAddr", KernelGetBlockHeadAddr},
    {"SysMemForKernel", "sceKernelFreePartitionMemory", KernelFreePartitionMemory},
    {"SysclibForKernel", "memset", Memset},
    {"SysclibForKernel", "memcpy", Memcpy},
    {"SysclibForKernel", "memmove", Memmove},
    {"SysclibForKernel", "memcmp", Memcmp},
    {"SysclibForKernel", "strlen", Strlen},
    {"SysclibForKernel", "strcpy", Strcpy},
    {"SysclibForKernel", "strncpy", Strncpy},
    {"SysclibForKernel", "strcat", Strcat},
    {"SysclibForKernel", "strncat", Strncat},
    {"SysclibForKernel", "strcmp", Strcmp},
    {"SysclibForKernel", "strncmp", Strncmp},
    {"SysclibForKernel", "strchr", Strchr},
    {"SysclibForKernel", "strrchr", Strrchr},
    {"SysclibForKernel", "strstr", Strstr},
    {"SysclibForKernel", "strtoul", Strtoul},
    {"SysclibForKernel", "sprintf", Sprintf},
};
constexpr int kCallCount = sizeof kCalls / sizeof kCalls[0];

// The NIDs of kCalls, computed once.
struct NidTable {
  uint32_t nids[kCallCount];
  NidTable() {
    for (int i = 0; i < kCallCount; ++i) nids[i] = CallNid(kCalls[i].name);
  }
};

}  // namespace

uint32_t CallNid(const char* name) { return jxqpack::NidOf(name); }

bool KnownLibrary(const char* library) {
  for (const KernelCall& call : kCalls)
    if (std::strcmp(call.library, library) == 0) return true;
  return false;
}

const KernelCall* FindKernelCall(const char* library, uint32_t nid) {
  static const NidTable table;
  for (int i = 0; i < kCallCount; ++i)
    if (table.nids[i] == nid && std::strcmp(kCalls[i].library, library) == 0) return &kCalls[i];
  return nullptr;
}

}  // namespace sim
