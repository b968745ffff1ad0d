// SysMemForKernel: blocks of partition memory by name and size. A block of a
// host plug-in is its own memory, reached through an ordinary host pointer;
// each is a separate host allocation so that the sanitizers see an overrun.
// A block for code on the emulated processor (its image, its stacks, its
// own allocations) lies in console memory at an address of its partition,
// so that the emulated code reaches it by console address.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console_internal.h"
#include "core/kernel.h"

namespace sim {
namespace {

constexpr int kKernelPartition = 1;
constexpr int kUserPartition = 2;
constexpr int kHighPlacement = 1;
constexpr int kMaxBlocks = 64;
constexpr int kFirstBlockId = 0x05020001;
constexpr int kBlockIdStep = 0x10;
// What the game leaves free in each partition.
constexpr uint32_t kPartitionFree[] = {0, 0x00300000, 0x01800000};
// New blocks hold this byte, as memory on the console holds whatever was
// there before: code that relies on zeroed blocks shows up.
constexpr uint8_t kUninitialised = 0xA5;
// Where each partition's blocks in console memory lie: the kernel partition
// below the captured range (0x08400000..), the user partition at the top of
// user memory, away from the game's code and data.
struct ConsoleRange {
  uint32_t start, end;
};
constexpr ConsoleRange kConsoleRanges[] = {{0, 0}, {0x08100000, 0x08400000}, {0x09800000, 0x0A000000}};

struct Block {
  int id;  // 0: slot free
  int partition;
  char name[32];
  uint32_t size;
  uint8_t* memory;
  uint32_t consoleAddress;  // 0 for a block in host memory
};

struct PartitionMemory {
  Block blocks[kMaxBlocks];
  int nextId;
};
PartitionMemory gPartitions;

Block* FindBlock(int blockId) {
  if (blockId <= 0) return nullptr;
  for (Block& b : gPartitions.blocks)
    if (b.id == blockId) return &b;
  return nullptr;
}

Block* FreeSlot() {
  for (Block& b : gPartitions.blocks)
    if (b.id == 0) return &b;
  return nullptr;
}

uint32_t UsedIn(int partition) {
  uint32_t used = 0;
  for (const Block& b : gPartitions.blocks)
    if (b.id != 0 && b.partition == partition) used += b.size;
  return used;
}

bool FitsInConsoleMemory(uint32_t start, uint32_t size, int partition) {
  const ConsoleRange range = kConsoleRanges[partition];
  if (start < range.start || start > range.end || size > range.end - start) return false;
  for (const Block& b : gPartitions.blocks)
    if (b.id != 0 && b.consoleAddress != 0 && start < b.consoleAddress + b.size && b.consoleAddress < start + size)
      return false;
  return true;
}

// The lowest (or, for high placement, highest) aligned address of the
// partition's console range where size bytes are free; 0 when there is none.
// A free stretch begins at the range's start or at a block's end (ends, for
// high placement, at the range's end or at a block's start).
uint32_t PlaceInConsoleMemory(int partition, int type, uint32_t size, uint32_t alignment) {
  const ConsoleRange range = kConsoleRanges[partition];
  if (size > range.end - range.start) return 0;
  const bool high = type == kHighPlacement;
  auto alignedStart = [&](uint64_t edge) -> uint64_t {
    return high ? (edge - size) & ~uint64_t{alignment - 1} : (edge + alignment - 1) & ~uint64_t{alignment - 1};
  };
  uint64_t best = 0;
  auto consider = [&](uint64_t edge) {
    if (high && edge < size) return;
    const uint64_t start = alignedStart(edge);
    if (start > UINT32_MAX || !FitsInConsoleMemory(static_cast<uint32_t>(start), size, partition)) return;
    if (best == 0 || (high ? start > best : start < best)) best = start;
  };
  consider(high ? range.end : range.start);
  for (const Block& b : gPartitions.blocks)
    if (b.id != 0 && b.consoleAddress != 0) consider(high ? b.consoleAddress : uint64_t{b.consoleAddress} + b.size);
  return static_cast<uint32_t>(best);
}

int Allocate(int partition, const char* name, int type, uint32_t size, uint32_t alignment, bool inConsoleMemory) {
  if (TakeInjectedFault(Injected::PartitionAlloc)) return kInjectedError;
  if (partition != kKernelPartition && partition != kUserPartition) return kErrorIllegalPartition;
  if (type != PSP_SMEM_Low && type != kHighPlacement) return kErrorIllegalBlockType;
  if (name == nullptr || size == 0) return kErrorIllegalArgument;
  if (size > kPartitionFree[partition] - UsedIn(partition)) return kErrorOutOfMemory;
  Block* block = FreeSlot();
  if (block == nullptr) return kErrorOutOfMemory;
  uint32_t consoleAddress = 0;
  uint8_t* memory = nullptr;
  if (inConsoleMemory) {
    consoleAddress = PlaceInConsoleMemory(partition, type, size, alignment);
    if (consoleAddress == 0) return kErrorOutOfMemory;
    memory = MemoryAt(consoleAddress, size);
  } else {
    memory = static_cast<uint8_t*>(std::malloc(size));
    if (memory == nullptr) return kErrorOutOfMemory;
  }
  std::memset(memory, kUninitialised, size);
  *block = Block{gPartitions.nextId, partition, {}, size, memory, consoleAddress};
  std::snprintf(block->name, sizeof block->name, "%s", name);
  gPartitions.nextId += kBlockIdStep;
  return block->id;
}

void Release(Block* block) {
  if (block->consoleAddress == 0) std::free(block->memory);
  *block = Block{};
}

}  // namespace

int AllocateConsoleBlock(int partition, const char* name, int type, uint32_t size, uint32_t alignment) {
  return Allocate(partition, name, type, size, alignment, true);
}

uint32_t BlockConsoleAddress(int blockId) {
  const Block* block = FindBlock(blockId);
  return block != nullptr ? block->consoleAddress : 0;
}

int FreeBlock(int blockId) {
  Block* block = FindBlock(blockId);
  if (block == nullptr) return kErrorUnknownBlock;
  Release(block);
  return 0;
}

void ResetPartitionMemory() {
  for (Block& b : gPartitions.blocks)
    if (b.id != 0) Release(&b);
  gPartitions = PartitionMemory{};
  gPartitions.nextId = kFirstBlockId;
}

int PartitionBlocksInUse() {
  int count = 0;
  for (const Block& b : gPartitions.blocks)
    if (b.id != 0) ++count;
  return count;
}

}  // namespace sim

extern "C" int sceKernelAllocPartitionMemory(int partition, const char* name, int type, uint32_t size,
                                             void* /*address*/) {
  sim::CheckTurn("sceKernelAllocPartitionMemory");
  return sim::Allocate(partition, name, type, size, 1, false);
}

extern "C" void* sceKernelGetBlockHeadAddr(int blockId) {
  sim::CheckTurn("sceKernelGetBlockHeadAddr");
  const sim::Block* block = sim::FindBlock(blockId);
  return block != nullptr ? block->memory : nullptr;
}

extern "C" int sceKernelFreePartitionMemory(int blockId) {
  sim::CheckTurn("sceKernelFreePartitionMemory");
  return sim::FreeBlock(blockId);
}
