// The console kernel calls the plug-in makes, declared by the project itself
// with the console's names. On the console they are imports from the kernel
// libraries named below; on Linux the simulator implements them.
//
// Records that the kernel fills are laid out exactly as on the console
// (32-bit little-endian): console addresses inside them are uint32_t, never
// host pointers, so the layouts are the same on a 64-bit host.
#pragma once

#include <cstddef>
#include <cstdint>

#if !defined(JXQ_CONSOLE)
// On Linux hosts <sys/stat.h> (which GoogleTest and <filesystem> pull in)
// defines st_atime, st_mtime and st_ctime as macros for members of its own
// record, which would rewrite SceIoStat's members of those names. Included
// here once, its include guard keeps it from defining them again.
#include <sys/stat.h>
#undef st_atime
#undef st_mtime
#undef st_ctime
#endif

extern "C" {

// ---- sceDisplay_driver ---------------------------------------------------
// Pixel formats of the display buffer.
enum { PSP_DISPLAY_PIXEL_FORMAT_8888 = 3 };

// Stores the console address, stride (in pixels) and pixel format of the
// buffer on display. sync is non-zero ("the buffer shown at the next blank").
int sceDisplayGetFrameBuf(uint32_t* topAddress, int* bufferWidth, int* pixelFormat, int sync);
// Returns at the start of the next vertical blank; non-zero is failure.
int sceDisplayWaitVblankStart(void);

// ---- sceCtrl_driver ------------------------------------------------------
// One pad sample, as on the console (16 bytes).
struct SceCtrlData {
  uint32_t TimeStamp;  // microseconds
  uint32_t Buttons;    // positive logic: a set bit is a held button
  uint8_t Lx;          // stick X, 0..255, 128 at rest
  uint8_t Ly;          // stick Y, 0..255, 128 at rest
  uint8_t Rsrv[6];
};
static_assert(sizeof(SceCtrlData) == 16, "console pad sample is 16 bytes");

enum {
  PSP_CTRL_SELECT = 0x000001,
  PSP_CTRL_START = 0x000008,
  PSP_CTRL_UP = 0x000010,
  PSP_CTRL_RIGHT = 0x000020,
  PSP_CTRL_DOWN = 0x000040,
  PSP_CTRL_LEFT = 0x000080,
  PSP_CTRL_LTRIGGER = 0x000100,
  PSP_CTRL_RTRIGGER = 0x000200,
  PSP_CTRL_TRIANGLE = 0x001000,
  PSP_CTRL_CIRCLE = 0x002000,
  PSP_CTRL_CROSS = 0x004000,
  PSP_CTRL_SQUARE = 0x008000,
  PSP_CTRL_HOME = 0x010000,
  PSP_CTRL_HOLD = 0x020000,
  PSP_CTRL_NOTE = 0x800000,
  PSP_CTRL_SCREEN = 0x400000,
  PSP_CTRL_VOLUP = 0x100000,
  PSP_CTRL_VOLDOWN = 0x200000,
};

int sceCtrlSetSamplingCycle(int cycle);
int sceCtrlSetSamplingMode(int mode);
int sceCtrlPeekBufferPositive(SceCtrlData* pad, int count);

// ---- IoFileMgrForKernel --------------------------------------------------
enum {
  PSP_O_RDONLY = 0x0001,
  PSP_O_WRONLY = 0x0002,
  PSP_O_RDWR = 0x0003,
  PSP_O_APPEND = 0x0100,
  PSP_O_CREAT = 0x0200,
  PSP_O_TRUNC = 0x0400,
};
// Directory bit in SceIoStat::st_attr of a directory entry.
enum { FIO_SO_IFDIR = 0x0010, FIO_SO_IFREG = 0x0020 };
// File type bits in SceIoStat::st_mode.
enum { FIO_S_IFDIR = 0x1000, FIO_S_IFREG = 0x2000 };

struct ScePspDateTime {
  uint16_t year, month, day, hour, minute, second;
  uint32_t microsecond;
};
static_assert(sizeof(ScePspDateTime) == 16, "console date record is 16 bytes");

struct SceIoStat {
  int32_t st_mode;
  uint32_t st_attr;
  int64_t st_size;
  ScePspDateTime st_ctime, st_atime, st_mtime;
  uint32_t st_private[6];
};
static_assert(sizeof(SceIoStat) == 88, "console stat record is 88 bytes");

struct SceIoDirent {
  SceIoStat d_stat;
  char d_name[256];
  uint32_t d_private;  // console address of private data; unused
  int32_t dummy;
};
static_assert(sizeof(SceIoDirent) == 352, "console directory entry is 352 bytes");

// Returns a descriptor > 0, else a negative error code.
int sceIoOpen(const char* path, int flags, int mode);
int sceIoRead(int fd, void* data, uint32_t size);
int sceIoWrite(int fd, const void* data, uint32_t size);
int sceIoClose(int fd);
// Moves the file position; returns the new position, else a negative error code.
enum { PSP_SEEK_SET = 0, PSP_SEEK_CUR = 1, PSP_SEEK_END = 2 };
int64_t sceIoLseek(int fd, int64_t offset, int whence);
int sceIoDopen(const char* path);
// > 0 while an entry was stored, 0 at the end, < 0 on error.
int sceIoDread(int fd, SceIoDirent* entry);
int sceIoDclose(int fd);
int sceIoMkdir(const char* path, int mode);
int sceIoRemove(const char* path);

// ---- ThreadManForKernel --------------------------------------------------
typedef int (*SceKernelThreadEntry)(uint32_t argumentLength, void* argument);

// A thread's status record, as on the console (104 bytes). size must be set
// to 104 before sceKernelReferThreadStatus fills it.
struct SceKernelThreadInfo {
  uint32_t size;
  char name[32];
  uint32_t attr;
  int32_t status;
  uint32_t entry;      // console code address
  uint32_t stack;      // console address of the stack
  int32_t stackSize;
  uint32_t gpReg;      // global pointer register value
  int32_t initPriority;
  int32_t currentPriority;
  int32_t waitType;
  int32_t waitId;
  int32_t wakeupCount;
  int32_t exitStatus;
  uint32_t runClocksLow, runClocksHigh;
  uint32_t intrPreemptCount;
  uint32_t threadPreemptCount;
  uint32_t releaseCount;
};
static_assert(sizeof(SceKernelThreadInfo) == 104, "console thread status record is 104 bytes");

// Thread status bits in SceKernelThreadInfo::status.
enum {
  PSP_THREAD_RUNNING = 1,
  PSP_THREAD_READY = 2,
  PSP_THREAD_WAITING = 4,
  PSP_THREAD_SUSPEND = 8,
  PSP_THREAD_STOPPED = 16,
  PSP_THREAD_KILLED = 32,
};

enum { SCE_KERNEL_TMID_Thread = 1 };

int sceKernelCreateThread(const char* name, SceKernelThreadEntry entry, int initPriority, int stackSize,
                          uint32_t attr, void* option);
int sceKernelStartThread(int threadId, uint32_t argumentLength, void* argument);
int sceKernelDelayThread(uint32_t microseconds);
int sceKernelExitDeleteThread(int status);
int sceKernelGetThreadmanIdList(int type, int* readBuffer, int readBufferSize, int* idCount);
int sceKernelReferThreadStatus(int threadId, SceKernelThreadInfo* info);
int sceKernelSuspendThread(int threadId);
int sceKernelResumeThread(int threadId);

// ---- SysMemForKernel -----------------------------------------------------
enum { PSP_SMEM_Low = 0 };

// Returns a block id >= 0, else a negative error code.
int sceKernelAllocPartitionMemory(int partition, const char* name, int type, uint32_t size, void* address);
// The block's first byte (plug-in memory, used through ordinary pointers), or null.
void* sceKernelGetBlockHeadAddr(int blockId);
int sceKernelFreePartitionMemory(int blockId);

}  // extern "C"

// ---- SysclibForKernel ----------------------------------------------------
// memset, memcpy, memmove, memcmp, strlen, strcpy, strncpy, strcat, strncat,
// strcmp, strncmp, strchr, strrchr, strstr, strtoul and sprintf keep their C
// library names and meanings; on the console they resolve to this library's
// imports of the same names.
#include <cstdio>
#include <cstdlib>
#include <cstring>
