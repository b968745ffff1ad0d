// The table of double cases as a freestanding program for the console's
// processor, compiled with the console flags and linked with the soft
// double-precision library, run under Linux user-mode emulation: its own
// entry point, Linux o32 system calls for mapping console memory, writing
// the results and exiting, and small stand-ins for the kernel and string
// library calls that the plug-in code in the table makes. No C library.
#include <cstddef>
#include <cstdint>

#include "core/kernel.h"
#include "core/overlay.h"
#include "double_cases.h"

namespace {

// Linux o32 system call numbers.
constexpr uint32_t kSysExit = 4001;
constexpr uint32_t kSysWrite = 4004;
constexpr uint32_t kSysMmap = 4090;

// The kernel takes arguments in $a0-$a3 (and the fifth and sixth at 16 and
// 20 bytes above the stack pointer), returns in $v0 with $a3 set on failure,
// and may change $at, $v1, $t0-$t9, hi and lo.
uint32_t SystemCall(uint32_t number, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  register uint32_t v0 asm("$2") = number;
  register uint32_t a0 asm("$4") = a;
  register uint32_t a1 asm("$5") = b;
  register uint32_t a2 asm("$6") = c;
  register uint32_t a3 asm("$7") = d;
  asm volatile(
      "addiu $sp, $sp, -32\n\t"
      "sw %[e], 16($sp)\n\t"
      "sw %[f], 20($sp)\n\t"
      "syscall\n\t"
      "addiu $sp, $sp, 32"
      : "+r"(v0), "+r"(a3)
      : "r"(a0), "r"(a1), "r"(a2), [e] "r"(e), [f] "r"(f)
      : "$1", "$3", "$8", "$9", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25", "hi", "lo", "memory");
  return a3 != 0 ? 0xFFFFFFFFu : v0;
}

[[noreturn]] void Exit(int status) {
  SystemCall(kSysExit, static_cast<uint32_t>(status), 0, 0, 0, 0, 0);
  for (;;) {
  }
}

char Output[1 << 16];
uint32_t OutputLength = 0;

void Flush() {
  uint32_t done = 0;
  while (done < OutputLength) {
    const uint32_t written =
        SystemCall(kSysWrite, 1, reinterpret_cast<uintptr_t>(Output + done), OutputLength - done, 0, 0, 0);
    if (written == 0xFFFFFFFFu || written == 0) Exit(3);
    done += written;
  }
  OutputLength = 0;
}

// Anonymous zeroed memory at a fixed console address.
bool Map(uint32_t start, uint32_t end) {
  constexpr uint32_t kReadWrite = 3, kPrivateAnonymousFixed = 0x002 | 0x800 | 0x010;
  return SystemCall(kSysMmap, start, end - start, kReadWrite, kPrivateAnonymousFixed, 0xFFFFFFFFu, 0) == start;
}

}  // namespace

void WriteCaseLine(const char* line) {
  const uint32_t length = static_cast<uint32_t>(strlen(line));
  if (OutputLength + length + 1 > sizeof Output) Flush();
  memcpy(Output + OutputLength, line, length);
  OutputLength += length;
  Output[OutputLength++] = '\n';
}

extern "C" [[noreturn]] void RunFreestanding() {
  if (!Map(kCaseRamStart, kCaseRamEnd) || !Map(kCaseVramStart, kCaseVramEnd) ||
      !Map(kCaseVramMirror, kCaseVramMirror + (kCaseVramEnd - kCaseVramStart))) {
    Exit(2);
  }
  RunDoubleCases();
  Flush();
  Exit(0);
}

// The entry point: the stack the kernel set up, kept 8-byte aligned, and no
// return.
asm(".text\n"
    ".globl _start\n"
    ".type _start, @function\n"
    "_start:\n"
    "  li $t0, -8\n"
    "  and $sp, $sp, $t0\n"
    "  addiu $sp, $sp, -16\n"
    "  jal RunFreestanding\n"
    "  nop\n");

extern "C" {

// ---- The kernel, as far as the table reaches it -------------------------------

// The overlay draws only on the game's own display buffer.
int sceDisplayGetFrameBuf(uint32_t* topAddress, int* bufferWidth, int* pixelFormat, int /*sync*/) {
  *topAddress = kGameDisplayBuffer;
  *bufferWidth = kDisplayStride;
  *pixelFormat = PSP_DISPLAY_PIXEL_FORMAT_8888;
  return 0;
}

// The table reaches no other kernel call: one that is made all the same
// ends the run with its own status, instead of giving a result that the
// host's simulated kernel would not give. Every call of the kernel layer is
// here, so the link does not depend on which of them the table's plug-in
// objects happen to name.
#define JXQ_NOT_REACHED(declaration) \
  declaration { Exit(4); }
JXQ_NOT_REACHED(int sceDisplayWaitVblankStart(void))
JXQ_NOT_REACHED(int sceCtrlSetSamplingCycle(int))
JXQ_NOT_REACHED(int sceCtrlSetSamplingMode(int))
JXQ_NOT_REACHED(int sceCtrlPeekBufferPositive(SceCtrlData*, int))
JXQ_NOT_REACHED(int sceIoOpen(const char*, int, int))
JXQ_NOT_REACHED(int sceIoRead(int, void*, uint32_t))
JXQ_NOT_REACHED(int sceIoWrite(int, const void*, uint32_t))
JXQ_NOT_REACHED(int sceIoClose(int))
JXQ_NOT_REACHED(int64_t sceIoLseek(int, int64_t, int))
JXQ_NOT_REACHED(int sceIoDopen(const char*))
JXQ_NOT_REACHED(int sceIoDread(int, SceIoDirent*))
JXQ_NOT_REACHED(int sceIoDclose(int))
JXQ_NOT_REACHED(int sceIoMkdir(const char*, int))
JXQ_NOT_REACHED(int sceIoRemove(const char*))
JXQ_NOT_REACHED(int sceKernelCreateThread(const char*, SceKernelThreadEntry, int, int, uint32_t, void*))
JXQ_NOT_REACHED(int sceKernelStartThread(int, uint32_t, void*))
JXQ_NOT_REACHED(int sceKernelDelayThread(uint32_t))
JXQ_NOT_REACHED(int sceKernelExitDeleteThread(int))
JXQ_NOT_REACHED(int sceKernelGetThreadmanIdList(int, int*, int, int*))
JXQ_NOT_REACHED(int sceKernelReferThreadStatus(int, SceKernelThreadInfo*))
JXQ_NOT_REACHED(int sceKernelSuspendThread(int))
JXQ_NOT_REACHED(int sceKernelResumeThread(int))
JXQ_NOT_REACHED(int sceKernelAllocPartitionMemory(int, const char*, int, uint32_t, void*))
JXQ_NOT_REACHED(void* sceKernelGetBlockHeadAddr(int))
JXQ_NOT_REACHED(int sceKernelFreePartitionMemory(int))

}  // extern "C"
