// The simulated console, as the stand-in game, the front end and the tests
// see it. The plug-in never includes this: it sees only the kernel calls of
// plugin/core/kernel.h and the memory door of plugin/core/console_memory.h,
// which this simulator implements.
//
// One console exists per process. Boot() gives a fresh one (memory zeroed,
// clock at 0, no threads, no faults pending); every test starts with Boot().
#pragma once

#include <cstdint>

namespace sim {

// ---- Memory regions at their console addresses ---------------------------
constexpr uint32_t kRamStart = 0x08000000;  // main RAM: volatile area, then user memory from 0x08800000
constexpr uint32_t kRamEnd = 0x0A000000;
constexpr uint32_t kVramStart = 0x04000000;
constexpr uint32_t kVramEnd = 0x04200000;
constexpr uint32_t kUncachedMirror = 0x40000000;  // 0x44000000.. shows the same bytes as VRAM
// Kernel mode also sees all of it at 0x80000000 + a (cached) and 0xA0000000 + a
// (uncached): a kernel module's own addresses are of that form.
constexpr uint32_t kKernelSegment = 0x80000000;
constexpr uint32_t kSegmentOffsetMask = 0x1FFFFFFF;

// Host pointer to [address, address + size) or null when not all mapped.
uint8_t* MemoryAt(uint32_t address, uint32_t size);
// Accessors for the game, the front end and tests. An access outside the
// regions raises a fault (below) and reads 0 / writes nowhere.
uint8_t Peek8(uint32_t address);
uint16_t Peek16(uint32_t address);
uint32_t Peek32(uint32_t address);
float PeekFloat(uint32_t address);
void Poke8(uint32_t address, uint8_t value);
void Poke16(uint32_t address, uint16_t value);
void Poke32(uint32_t address, uint32_t value);
void PokeFloat(uint32_t address, float value);

// ---- Faults: what would crash the console ---------------------------------
// The first fault of a run is kept; the front end stops the run with its
// report and a test sees it as a failure.
bool Faulted();
const char* FaultReport();  // e.g. "fault: write of 4 bytes at 0x0A000000 (unmapped)"
void RaiseFault(const char* report);

// ---- Faults on demand -----------------------------------------------------
enum class Injected {
  FileOpen,        // sceIoOpen / sceIoDopen fail
  ShortWrite,      // a write stores only `bytes` more bytes in all, then comes up short
  Mkdir,           // sceIoMkdir fails
  PartitionAlloc,  // sceKernelAllocPartitionMemory fails
  VblankWait,      // sceDisplayWaitVblankStart returns an error (without waiting)
  ThreadCreate,    // sceKernelCreateThread fails
  ThreadStatus,    // sceKernelReferThreadStatus fails
  SuspendResume,   // sceKernelSuspendThread / sceKernelResumeThread fail
  FolderRead,      // reading a stick folder fails: listing it, or matching a name in it
};
// The next `count` calls of the matching kind fail (this replaces what was
// asked for that kind before; 0 clears it), then the calls work again. For
// ShortWrite, `bytes` is how many bytes the stick still takes; each write
// that then stores less than asked counts as one failure (it returns the
// bytes it stored, or an error when it stored none).
void InjectFault(Injected kind, int count = 1, uint32_t bytes = 0);
// The error code that injected failures return (a kernel-style negative code).
constexpr int kInjectedError = static_cast<int>(0x80020001u);

// ---- Stick conditions -----------------------------------------------------
// A stick that is nearly full: files may grow by `bytes` more in all. A
// write that would grow a file past that stores what fits and returns the
// count, or the full-stick error when nothing fits; cutting a file back
// (opening it with truncation) or removing it gives its bytes back. A
// negative count lifts the limit, as on a fresh boot.
void SetStickRoom(int64_t bytes);
int64_t StickRoom();  // what is left; negative when there is no limit
// A write-protected stick: opening a file for writing, making a folder and
// removing a file fail with the read-only error; reading works. Off on boot.
void SetStickWriteProtected(bool on);
constexpr int kReadOnlyStickError = static_cast<int>(0x8001001Eu);

// ---- Boot and the frame clock ---------------------------------------------
struct BootOptions {
  const char* memoryStick = nullptr;  // host folder that is ms0:/ (required)
};
// A fresh console: memory zeroed, virtual clock at 0, no threads, no routines,
// no pending faults, display showing 0x04178000 (stride 512, 8888).
bool Boot(const BootOptions& options);
// Ends every plug-in thread still alive and releases the console.
void Shutdown();

constexpr double kVblankHz = 59.94;
uint64_t NowMicros();   // virtual time
uint64_t FrameCount();  // vertical blanks so far

// The game's per-frame routine, run by RunFrames on the console's own
// schedule (the stand-in game installs it).
using GameFrameFn = void (*)();
void SetGameFrame(GameFrameFn frame);

// Advances to the next vertical blank, takes that frame's pad sample, runs
// one game frame (unless the game's main thread is suspended), then lets the
// plug-in's threads run until each blocks again (vertical-blank wait, sleep
// not yet due, exit). Repeats `frames` times. Stops early on a fault.
//
// Wake-ups fall in virtual time order, also between blanks; threads whose
// wait ends at the same instant run in thread-list order, one at a time,
// after the game frame. A vertical-blank wait or a sleep made on the
// simulator's own thread (a test calling plug-in code directly) advances
// the console in the same way; after a fault it aborts with the report,
// as the clock no longer runs. Kernel calls are taken only from the party
// that holds the turn; anything else aborts with a message.
void RunFrames(int frames);

// ---- Threads ---------------------------------------------------------------
// Game threads are records in the kernel thread list; they run inside the
// game frame, not as host threads. Plug-in threads (sceKernelCreateThread)
// are real host threads run in lockstep.
struct GameThreadSpec {
  const char* name;
  uint32_t attributes;
  uint32_t entry;      // code address
  int32_t stackSize;
  uint32_t globalPointer;
  int32_t priority;
};
int AddGameThread(const GameThreadSpec& spec);  // returns the thread id
void RemoveGameThread(int threadId);
// The game frame is skipped while this thread is suspended.
void SetGameMainThread(int threadId);
bool ThreadSuspended(int threadId);
bool ThreadAlive(int threadId);
int PluginThreadCount();  // plug-in threads created and not yet ended

// ---- The emulated processor -------------------------------------------------
// Instructions of console module code run on the emulated processor since the
// process started (whole blocks as the emulator enters them): the difference
// over a frame is that frame's count.
uint64_t EmulatedInstructions();

// ---- Partition memory ------------------------------------------------------
int PartitionBlocksInUse();  // blocks allocated and not yet freed

// ---- Game routines ---------------------------------------------------------
// A game routine at a code address. callerGlobalPointer is the global-pointer
// register the caller loaded; the routine checks it (RaiseFault if wrong).
using GameRoutine = uint32_t (*)(uint32_t callerGlobalPointer);
void RegisterRoutine(uint32_t codeAddress, GameRoutine routine);

// ---- Display ---------------------------------------------------------------
void SetDisplayBuffer(uint32_t address, int width, int pixelFormat);
uint32_t DisplayAddress();
int DisplayWidth();
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 272;

// ---- Pad -------------------------------------------------------------------
// The state the pad will report from the next vertical blank on.
void SetPad(uint32_t buttons, uint8_t stickX = 128, uint8_t stickY = 128);
// The sample latched at the last vertical blank (what the pad reports now).
uint32_t PadButtons();
uint8_t PadStickX();
uint8_t PadStickY();

// ---- Memory stick ----------------------------------------------------------
// Host path of an ms0:/ path (names matched without regard to case); false
// when the path is not under ms0:/ or climbs out with "..". The host file
// need not exist.
//
// Listing order of every folder: "." and ".." first (in subfolders only,
// as on the stick), then the entries by name, ASCII letters compared
// without regard to case, names equal that way in byte order.
bool HostPath(const char* consolePath, char* hostPath, int hostPathSize);

}  // namespace sim
