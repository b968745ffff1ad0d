// SysMemForKernel: blocks of partition memory by name and size. A block is
// the plug-in's own memory, reached through an ordinary host pointer; each
// is a separate host allocation so that the sanitizers see an overrun.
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

struct Block {
  int id;  // 0: slot free
  int partition;
  char name[32];
  uint32_t size;
  uint8_t* memory;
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

}  // namespace

void ResetPartitionMemory() {
  for (Block& b : gPartitions.blocks) std::free(b.memory);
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
  if (sim::TakeInjectedFault(sim::Injected::PartitionAlloc)) return sim::kInjectedError;
  if (partition != sim::kKernelPartition && partition != sim::kUserPartition) return sim::kErrorIllegalPartition;
  if (type != PSP_SMEM_Low && type != sim::kHighPlacement) return sim::kErrorIllegalBlockType;
  if (name == nullptr || size == 0) return sim::kErrorIllegalArgument;
  if (size > sim::kPartitionFree[partition] - sim::UsedIn(partition)) return sim::kErrorOutOfMemory;
  sim::Block* block = sim::FreeSlot();
  if (block == nullptr) return sim::kErrorOutOfMemory;
  uint8_t* memory = static_cast<uint8_t*>(std::malloc(size));
  if (memory == nullptr) return sim::kErrorOutOfMemory;
  std::memset(memory, sim::kUninitialised, size);
  *block = sim::Block{sim::gPartitions.nextId, partition, {}, size, memory};
  std::snprintf(block->name, sizeof block->name, "%s", name);
  sim::gPartitions.nextId += sim::kBlockIdStep;
  return block->id;
}

extern "C" void* sceKernelGetBlockHeadAddr(int blockId) {
  sim::CheckTurn("sceKernelGetBlockHeadAddr");
  const sim::Block* block = sim::FindBlock(blockId);
  return block != nullptr ? block->memory : nullptr;
}

extern "C" int sceKernelFreePartitionMemory(int blockId) {
  sim::CheckTurn("sceKernelFreePartitionMemory");
  sim::Block* block = sim::FindBlock(blockId);
  if (block == nullptr) return sim::kErrorUnknownBlock;
  std::free(block->memory);
  *block = sim::Block{};
  return 0;
}
