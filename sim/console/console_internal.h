// The seams between the simulator's parts (one file per console library,
// plus the clock and the thread table). The game, the front end and the
// tests see only console.h.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace sim {

// ---- Error codes the simulated kernel returns (negative as int) ----------
constexpr int KernelError(uint32_t code) { return static_cast<int>(code); }
constexpr int kErrorIllegalArgument = KernelError(0x800200D2u);
constexpr int kErrorIllegalPartition = KernelError(0x800200D6u);
constexpr int kErrorIllegalBlockType = KernelError(0x800200D8u);
constexpr int kErrorOutOfMemory = KernelError(0x800200D9u);
constexpr int kErrorUnknownBlock = KernelError(0x800200CBu);
constexpr int kErrorIllegalEntry = KernelError(0x80020192u);
constexpr int kErrorIllegalPriority = KernelError(0x80020193u);
constexpr int kErrorIllegalStackSize = KernelError(0x80020194u);
constexpr int kErrorUnknownThread = KernelError(0x80020198u);
constexpr int kErrorIllegalThread = KernelError(0x800201A2u);  // e.g. suspending oneself
constexpr int kErrorNotDormant = KernelError(0x800201A4u);
constexpr int kErrorDormant = KernelError(0x800201A5u);
constexpr int kErrorNotSuspended = KernelError(0x800201A6u);
constexpr int kErrorAlreadySuspended = KernelError(0x800201A7u);
constexpr int kErrorIllegalSize = KernelError(0x800201BCu);
constexpr int kErrorIllegalType = KernelError(0x800201BEu);
constexpr int kErrorTooManyThreads = KernelError(0x800201C0u);
constexpr int kErrorBadDescriptor = KernelError(0x80020323u);
constexpr int kErrorTooManyFiles = KernelError(0x80020320u);
// File errors take the console's errno form.
constexpr int IoError(int hostErrno) { return KernelError(0x80010000u | (static_cast<uint32_t>(hostErrno) & 0xFFFFu)); }

// ---- Boot: each part's fresh state ------------------------------------------
bool Booted();
void ResetMemory();
void ResetFaultReport();
void ResetInjectedFaults();
void ResetDisplay();
void InitPad();
bool ResetMemoryStick(const char* hostRoot);  // false when hostRoot is no folder
void CloseAllFiles();
void ResetPartitionMemory();
void ResetRoutines();
void ResetThreadTable();
void ResetClock();
void EndPluginThreads();  // every plug-in host thread ends and is joined
void UnloadModules();     // after EndPluginThreads: the booted modules are closed

// ---- Faults on demand -------------------------------------------------------
// True when this call of `kind` must fail; counts it.
bool TakeInjectedFault(Injected kind);
// How many of `size` bytes the stick takes for this write; a short write
// counts as one injected failure.
uint32_t WriteAllowance(uint32_t size);

// ---- Stick conditions ---------------------------------------------------------
bool StickWriteProtected();
// How many of `size` bytes a write at position may store into a file of
// fileSize bytes, within the stick's room; takes the growth from the room.
uint32_t StickRoomAllowance(int64_t position, int64_t fileSize, uint32_t size);
// A file of `bytes` was cut back or removed: the room grows by them.
void GiveBackStickRoom(int64_t bytes);

// ---- Memory ------------------------------------------------------------------
// How many bytes from address on are mapped without a gap (0: none).
uint32_t MappedBytesFrom(uint32_t address);

// ---- Partition memory for code on the emulated processor ----------------------
// A block of the partition placed in console memory at an address that is a
// multiple of alignment (a power of two): its id, or a negative error as
// sceKernelAllocPartitionMemory returns.
int AllocateConsoleBlock(int partition, const char* name, int type, uint32_t size, uint32_t alignment);
// The block's console address; 0 for an unknown block or one in host memory.
uint32_t BlockConsoleAddress(int blockId);
int FreeBlock(int blockId);  // 0, or the unknown-block error

// ---- Game routines --------------------------------------------------------------
// The routine registered at codeAddress, called with the caller's global
// pointer; a fault (and 0) when none is there.
uint32_t CallRoutineAt(uint32_t codeAddress, uint32_t globalPointer);
bool RoutineAt(uint32_t codeAddress);

// ---- Pad --------------------------------------------------------------------
void LatchPad(uint64_t nowMicros);  // the sample of the blank at nowMicros

// ---- Lockstep -----------------------------------------------------------------
// Aborts the process with a message when the calling host thread does not
// hold the turn (or the console is not booted): a simulator or test bug.
void CheckTurn(const char* call);
[[noreturn]] void ConsoleBug(const char* call, const char* what);

}  // namespace sim
