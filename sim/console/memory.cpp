// The console's memory regions at their console addresses, and the fault
// report for any access elsewhere (a crash on the console).
//
// RAM and VRAM are anonymous host mappings: Boot zeroes them by handing the
// pages back to the host, which is far cheaper than clearing 34 MiB.
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "console/console_internal.h"
#include "core/console_memory.h"

namespace sim {
namespace {

constexpr uint32_t kRamSize = kRamEnd - kRamStart;
constexpr uint32_t kVramSize = kVramEnd - kVramStart;

struct Memory {
  uint8_t* ram = nullptr;
  uint8_t* vram = nullptr;
  std::vector<uint8_t> scratch;  // what a faulting access reads and writes
  bool faulted = false;
  char report[160] = {};
};
Memory gMemory;

uint8_t* MapZeroed(uint8_t* existing, uint32_t size) {
  if (existing) {
    madvise(existing, size, MADV_DONTNEED);  // private anonymous pages come back zeroed
    return existing;
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) ConsoleBug("Boot", "cannot map the console's memory");
  return static_cast<uint8_t*>(p);
}

// Host pointer for [address, address + size) inside one region, or null.
uint8_t* InRegion(uint64_t address, uint64_t size, uint64_t start, uint64_t end, uint8_t* base) {
  if (address < start || address + size > end || base == nullptr) return nullptr;
  return base + (address - start);
}

}  // namespace

void ResetMemory() {
  gMemory.ram = MapZeroed(gMemory.ram, kRamSize);
  gMemory.vram = MapZeroed(gMemory.vram, kVramSize);
}

void ResetFaultReport() {
  gMemory.faulted = false;
  gMemory.report[0] = '\0';
}

uint8_t* MemoryAt(uint32_t address, uint32_t size) {
  // Kernel code addresses memory through the 0x8 (cached) and 0xA (uncached)
  // segments, which show physical memory from 0 on.
  uint64_t a = (address >> 30) == 2 ? address & kSegmentOffsetMask : address;
  if (uint8_t* p = InRegion(a, size, kRamStart, kRamEnd, gMemory.ram)) return p;
  if (uint8_t* p = InRegion(a, size, kVramStart, kVramEnd, gMemory.vram)) return p;
  return InRegion(a, size, uint64_t{kUncachedMirror} + kVramStart, uint64_t{kUncachedMirror} + kVramEnd,
                  gMemory.vram);
}

// The largest size mapped from address on, found by halving (the regions are
// contiguous, none larger than RAM).
uint32_t MappedBytesFrom(uint32_t address) {
  uint32_t low = 0, high = kRamEnd - kRamStart;
  while (low < high) {
    const uint32_t middle = low + (high - low + 1) / 2;
    if (MemoryAt(address, middle) != nullptr) low = middle;
    else high = middle - 1;
  }
  return low;
}

bool Faulted() { return gMemory.faulted; }
const char* FaultReport() { return gMemory.report; }

void RaiseFault(const char* report) {
  if (gMemory.faulted) return;  // the first fault is the one that crashed the console
  gMemory.faulted = true;
  std::snprintf(gMemory.report, sizeof gMemory.report, "%s", report);
}

uint8_t Peek8(uint32_t address) { return Read8(address); }
uint16_t Peek16(uint32_t address) { return Read16(address); }
uint32_t Peek32(uint32_t address) { return Read32(address); }
float PeekFloat(uint32_t address) { return ReadFloat(address); }
void Poke8(uint32_t address, uint8_t value) { Write8(address, value); }
void Poke16(uint32_t address, uint16_t value) { Write16(address, value); }
void Poke32(uint32_t address, uint32_t value) { Write32(address, value); }
void PokeFloat(uint32_t address, float value) { WriteFloat(address, value); }

}  // namespace sim

extern "C" uint8_t* ConsolePointer(uint32_t address, uint32_t size, bool write) {
  if (uint8_t* p = sim::MemoryAt(address, size)) return p;
  char report[160];
  std::snprintf(report, sizeof report, "fault: %s of %u bytes at 0x%08X (unmapped)", write ? "write" : "read",
                static_cast<unsigned>(size), static_cast<unsigned>(address));
  sim::RaiseFault(report);
  std::vector<uint8_t>& scratch = sim::gMemory.scratch;
  if (scratch.size() < size || scratch.empty()) scratch.resize(size < 16 ? 16 : size);
  std::memset(scratch.data(), 0, scratch.size());
  return scratch.data();
}

extern "C" uint8_t* ConsoleView(uint32_t address, uint32_t size) { return sim::MemoryAt(address, size); }
