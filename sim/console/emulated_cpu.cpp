// Console module code on Unicorn's MIPS32 core, kernel mode from reset:
// its 0x8/0xA segments show physical memory, so main RAM mapped at its
// physical address is seen at 0x08.., 0x88.. and 0xA8.. alike. Each run gets
// its own engine over the same host buffers, mapped by pointer, so the game,
// the screen reader and the snapshots see every byte the module writes.
//
// Only the loaded modules' code pages are executable. A jump out of them
// stops the engine: into RAM it is a call of a game routine (the stand-in's
// registered routines, which check the caller's $gp), anywhere else a jump
// into nothing. The hooks are on address ranges only: one on each module's
// import stubs (the kernel calls), one per run of code words outside the
// processor's subset (found once at load), and a block hook over the code
// that keeps the last block entered (the fault report's program counter,
// where Unicorn does not give it) and counts the instructions.
#include "console/emulated_cpu.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/console_internal.h"
#include "console/console_module.h"
#include "console/kernel_traps.h"
#include "console/lockstep.h"
#include "instruction_subset.h"

namespace sim {
namespace {

// Where an entry returns to: kernel memory below the partitions, never code.
constexpr uint32_t kReturnAddress = kKernelSegment | kRamStart;
constexpr uint32_t kPageSize = 0x1000;
constexpr int kKernelPartition = 1;
constexpr int kHighPlacement = 1;
// The processor's exceptions as Unicorn numbers them.
constexpr int kAddressErrorLoad = 12;
constexpr int kAddressErrorStore = 13;
constexpr int kReservedInstruction = 20;

uint64_t gInstructions = 0;  // every instruction of module code run since the process started

struct Context {
  uc_engine* uc = nullptr;
  ThreadRecord* thread = nullptr;
  uint32_t blockStart = 0;  // the last block of module code entered
  uint32_t blockSize = 0;
  bool stopped = false;     // a hook stopped the run: exit, shutdown, fault
  int exception = -1;       // the processor exception that stopped it
  bool badAccess = false;   // an access outside mapped memory
  bool badWrite = false;
  uint32_t badAddress = 0;
  int badSize = 0;
  uint32_t badPc = 0;
};

// A hook's view: the run and the module whose range the hook covers.
struct HookData {
  Context* context;
  const ConsoleModule* module;
};

uint32_t Register(uc_engine* uc, int id) {
  uint32_t value = 0;
  uc_reg_read(uc, id, &value);
  return value;
}
void SetRegister(uc_engine* uc, int id, uint32_t value) { uc_reg_write(uc, id, &value); }

// "NAME+0x1234" for an address in a module, else the bare address.
std::string Where(uint32_t address) {
  char text[64];
  if (const ConsoleModule* m = ModuleContaining(address))
    std::snprintf(text, sizeof text, "%s+0x%X", m->name, static_cast<unsigned>((address - m->base) & kSegmentOffsetMask));
  else
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(address));
  return text;
}

void Fault(const std::string& report) { RaiseFault(report.c_str()); }

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

// Stops the run from a code hook. Unicorn restarts at a program counter
// written in a hook and drops a stop asked for in the same hook, so the run
// is sent to the return address, where it ends before anything more runs.
void Stop(Context& c) {
  c.stopped = true;
  SetRegister(c.uc, UC_MIPS_REG_PC, kReturnAddress);
}

// ---- Hooks ----------------------------------------------------------------------

// A kernel call: the arguments in the console's convention, the simulated
// kernel's routine, the results in $v0:$v1, and back to the caller.
void StubHook(uc_engine* uc, uint64_t address, uint32_t /*size*/, void* data) {
  HookData& hook = *static_cast<HookData*>(data);
  Context& c = *hook.context;
  const ConsoleModule& m = *hook.module;
  const KernelCall* call = m.stubCalls[(static_cast<uint32_t>(address) - m.stubStart) / 8];
  if (call == nullptr) {
    Fault("fault: jump to " + Hex(static_cast<uint32_t>(address)) + " between import stubs, from " +
          Where(c.blockStart));
    return Stop(c);
  }
  CallFrame frame;
  static constexpr int kArgumentRegisters[] = {UC_MIPS_REG_A0, UC_MIPS_REG_A1, UC_MIPS_REG_A2, UC_MIPS_REG_A3,
                                               UC_MIPS_REG_T0, UC_MIPS_REG_T1, UC_MIPS_REG_T2, UC_MIPS_REG_T3};
  for (int i = 0; i < 8; ++i) frame.arguments[i] = Register(uc, kArgumentRegisters[i]);
  const uint32_t sp = Register(uc, UC_MIPS_REG_SP);
  for (int i = 8; i < CallFrame::kArguments; ++i) {
    const uint8_t* word = MemoryAt(sp + 4 * (i - 8), 4);
    frame.arguments[i] = 0;
    if (word != nullptr) std::memcpy(&frame.arguments[i], word, 4);
  }
  frame.module = &m;
  call->run(frame);
  SetRegister(uc, UC_MIPS_REG_V0, frame.v0);
  SetRegister(uc, UC_MIPS_REG_V1, frame.v1);
  SetRegister(uc, UC_MIPS_REG_PC, Register(uc, UC_MIPS_REG_RA));
  if (Faulted() || (c.thread != nullptr && StopRequested(c.thread))) Stop(c);
}

void BlockHook(uc_engine* /*uc*/, uint64_t address, uint32_t size, void* data) {
  Context& c = *static_cast<HookData*>(data)->context;
  c.blockStart = static_cast<uint32_t>(address);
  c.blockSize = size;
  gInstructions += size / 4;
}

void SubsetHook(uc_engine* /*uc*/, uint64_t address, uint32_t /*size*/, void* data) {
  Context& c = *static_cast<HookData*>(data)->context;
  uint32_t word = 0;
  if (const uint8_t* p = MemoryAt(static_cast<uint32_t>(address), 4)) std::memcpy(&word, p, 4);
  Fault("fault: instruction " + Hex(word) + " (" + jxqpack::ClassifyInstruction(word).name +
        ") outside the processor's subset, pc " + Where(static_cast<uint32_t>(address)));
  Stop(c);
}

bool MemoryHook(uc_engine* uc, uc_mem_type type, uint64_t address, int size, int64_t /*value*/, void* data) {
  Context& c = *static_cast<HookData*>(data)->context;
  if (type == UC_MEM_READ_UNMAPPED || type == UC_MEM_WRITE_UNMAPPED || type == UC_MEM_READ_PROT ||
      type == UC_MEM_WRITE_PROT) {
    c.badAccess = true;
    c.badWrite = type == UC_MEM_WRITE_UNMAPPED || type == UC_MEM_WRITE_PROT;
    c.badAddress = static_cast<uint32_t>(address);
    c.badSize = size;
    c.badPc = Register(uc, UC_MIPS_REG_PC);
  }
  return false;  // fetches are told apart after the run stops
}

void InterruptHook(uc_engine* uc, uint32_t number, void* data) {
  Context& c = *static_cast<HookData*>(data)->context;
  c.exception = static_cast<int>(number);
  c.stopped = true;
  uc_emu_stop(uc);
}

// ---- Fault reports that need the last block ---------------------------------------

struct Access {
  int base;        // register
  int16_t offset;
  uint32_t width;  // bytes
  bool write;
};

// The loads and stores of a fixed width.
bool DecodeAccess(uint32_t word, Access* a) {
  const int base = static_cast<int>((word >> 21) & 31);
  const auto offset = static_cast<int16_t>(word & 0xFFFF);
  switch (word >> 26) {
    case 0x20: case 0x24: *a = {base, offset, 1, false}; return true;             // lb lbu
    case 0x28: *a = {base, offset, 1, true}; return true;                         // sb
    case 0x21: case 0x25: *a = {base, offset, 2, false}; return true;             // lh lhu
    case 0x29: *a = {base, offset, 2, true}; return true;                         // sh
    case 0x23: case 0x30: case 0x31: *a = {base, offset, 4, false}; return true;  // lw ll lwc1
    case 0x2B: case 0x38: case 0x39: *a = {base, offset, 4, true}; return true;   // sw sc swc1
    default: return false;
  }
}

// The general register an instruction writes, or -1.
int WrittenRegister(uint32_t word) {
  const uint32_t opcode = word >> 26;
  const int rt = static_cast<int>((word >> 16) & 31);
  const int rd = static_cast<int>((word >> 11) & 31);
  if (opcode == 0x00) {
    const uint32_t function = word & 0x3F;
    if (function == 0x08 || (function >= 0x18 && function <= 0x1D) || function == 0x11 || function == 0x13) return -1;
    return rd;
  }
  if (opcode == 0x03) return 31;                                     // jal
  if (opcode == 0x01) return ((word >> 16) & 0x10) != 0 ? 31 : -1;  // the linking branches
  if ((opcode >= 0x08 && opcode <= 0x0F) || (opcode >= 0x20 && opcode <= 0x26) || opcode == 0x30 || opcode == 0x38)
    return rt;
  if (opcode == 0x11 && (((word >> 21) & 31) == 0 || ((word >> 21) & 31) == 2)) return rt;  // mfc1 cfc1
  if (opcode == 0x1F) return (word & 0x3F) == 0x20 ? rd : rt;
  return -1;
}

struct FoundAccess {
  uint32_t pc = 0;  // 0: none found
  uint32_t address = 0;
  uint32_t width = 0;
};

// Unicorn gives neither the program counter of a faulting access (an
// address error comes without the address too, a memory hook with the
// block's start) nor does it stop anywhere but in the last block entered.
// The registers are as they were before the faulting instruction: it is the
// load or store of that block, of the access's direction, whose address
// from the registers now fits, and whose base register no later instruction
// of the block changes (an earlier access's base may have changed since it
// ran). Without such a one, the last that fits.
template <class Fits>
FoundAccess FindAccess(Context& c, bool write, Fits fits) {
  FoundAccess found;
  const uint8_t* code = MemoryAt(c.blockStart, c.blockSize);
  if (code == nullptr) return found;
  uint32_t registers[32];
  for (int i = 0; i < 32; ++i) registers[i] = Register(c.uc, UC_MIPS_REG_0 + i);
  const uint32_t count = c.blockSize / 4;
  auto wordAt = [&](uint32_t i) {
    uint32_t word;
    std::memcpy(&word, code + 4 * i, 4);
    return word;
  };
  for (uint32_t i = 0; i < count; ++i) {
    Access a{};
    if (!DecodeAccess(wordAt(i), &a) || a.write != write) continue;
    const uint32_t address = registers[a.base] + static_cast<uint32_t>(static_cast<int32_t>(a.offset));
    if (!fits(address, a.width)) continue;
    bool baseChangedLater = false;
    for (uint32_t j = i + 1; j < count && a.base != 0; ++j) baseChangedLater |= WrittenRegister(wordAt(j)) == a.base;
    found = FoundAccess{c.blockStart + 4 * i, address, a.width};
    if (!baseChangedLater) break;
  }
  return found;
}

void ReportAddressError(Context& c) {
  const bool write = c.exception == kAddressErrorStore;
  const char* access = write ? "write" : "read";
  const FoundAccess found = FindAccess(c, write, [](uint32_t address, uint32_t width) { return address % width != 0; });
  if (found.pc == 0) {
    Fault(std::string("fault: unaligned ") + access + " in the block at " + Where(c.blockStart));
    return;
  }
  char report[200];
  std::snprintf(report, sizeof report, "fault: %s of %u bytes at 0x%08X (unaligned), pc %s", access,
                static_cast<unsigned>(found.width), static_cast<unsigned>(found.address), Where(found.pc).c_str());
  Fault(report);
}

void ReportUnmappedAccess(Context& c) {
  const FoundAccess found = FindAccess(c, c.badWrite, [&](uint32_t address, uint32_t) { return address == c.badAddress; });
  char report[200];
  std::snprintf(report, sizeof report, "fault: %s of %d bytes at 0x%08X (unmapped), pc %s", c.badWrite ? "write" : "read",
                c.badSize, static_cast<unsigned>(c.badAddress), Where(found.pc != 0 ? found.pc : c.badPc).c_str());
  Fault(report);
}

void ReportException(Context& c) {
  if (c.exception == kAddressErrorLoad || c.exception == kAddressErrorStore) return ReportAddressError(c);
  const uint32_t last = c.blockSize >= 4 ? c.blockStart + c.blockSize - 4 : c.blockStart;
  if (c.exception == kReservedInstruction) {
    uint32_t word = 0;
    if (const uint8_t* p = MemoryAt(last, 4)) std::memcpy(&word, p, 4);
    Fault("fault: instruction " + Hex(word) + " the processor does not have, pc " + Where(last));
    return;
  }
  Fault("fault: processor exception " + std::to_string(c.exception) + " in the block at " + Where(c.blockStart));
}

// ---- The engine ------------------------------------------------------------------

struct Engine {
  Context context;
  std::vector<HookData> hookData;  // one per loaded module; stable while the engine lives
  bool Open();
  ~Engine() {
    if (context.uc != nullptr) uc_close(context.uc);
  }
};

bool MapRange(uc_engine* uc, uint32_t start, uint32_t end, uint32_t permissions) {
  if (end <= start) return true;
  return uc_mem_map_ptr(uc, start, end - start, permissions, MemoryAt(start, end - start)) == UC_ERR_OK;
}

bool Engine::Open() {
  if (uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_LITTLE_ENDIAN), &context.uc) != UC_ERR_OK)
    return false;
  uc_engine* uc = context.uc;
  // RAM with the modules' code pages executable, VRAM and its 0x44 mirror.
  struct Range {
    uint32_t start, end;
  };
  std::vector<Range> code;
  for (int i = 0; i < LoadedModuleCount(); ++i) {
    const ConsoleModule* m = LoadedModule(i);
    code.push_back(Range{m->base & kSegmentOffsetMask, m->codeEnd & kSegmentOffsetMask});
  }
  std::sort(code.begin(), code.end(), [](const Range& a, const Range& b) { return a.start < b.start; });
  uint32_t at = kRamStart;
  for (const Range& r : code) {
    if (!MapRange(uc, at, r.start, UC_PROT_READ | UC_PROT_WRITE) || !MapRange(uc, r.start, r.end, UC_PROT_ALL))
      return false;
    at = r.end;
  }
  if (!MapRange(uc, at, kRamEnd, UC_PROT_READ | UC_PROT_WRITE)) return false;
  if (uc_mem_map_ptr(uc, kVramStart, kVramEnd - kVramStart, UC_PROT_READ | UC_PROT_WRITE,
                     MemoryAt(kVramStart, kVramEnd - kVramStart)) != UC_ERR_OK ||
      uc_mem_map_ptr(uc, kUncachedMirror + kVramStart, kVramEnd - kVramStart, UC_PROT_READ | UC_PROT_WRITE,
                     MemoryAt(kVramStart, kVramEnd - kVramStart)) != UC_ERR_OK)
    return false;

  hookData.reserve(LoadedModuleCount() + 1);
  hookData.push_back(HookData{&context, nullptr});
  uc_hook hook;
  if (uc_hook_add(uc, &hook, UC_HOOK_MEM_INVALID, reinterpret_cast<void*>(MemoryHook), &hookData[0], 1, 0) != UC_ERR_OK ||
      uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(InterruptHook), &hookData[0], 1, 0) != UC_ERR_OK)
    return false;
  for (int i = 0; i < LoadedModuleCount(); ++i) {
    const ConsoleModule* m = LoadedModule(i);
    hookData.push_back(HookData{&context, m});
    void* data = &hookData.back();
    if (uc_hook_add(uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(BlockHook), data, m->base, m->codeEnd - 1) !=
        UC_ERR_OK)
      return false;
    if (m->stubEnd > m->stubStart &&
        uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(StubHook), data, m->stubStart, m->stubEnd - 1) !=
            UC_ERR_OK)
      return false;
    for (size_t k = 0; k < m->outsideSubset.size();) {
      size_t run = k + 1;
      while (run < m->outsideSubset.size() && m->outsideSubset[run] == m->outsideSubset[run - 1] + 4) ++run;
      if (uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(SubsetHook), data, m->outsideSubset[k],
                      m->outsideSubset[run - 1] + 3) != UC_ERR_OK)
        return false;
      k = run;
    }
  }
  return true;
}

// A jump out of the code: into RAM it calls the game's routine there (its
// fault when none is there); anywhere else there is nothing to run.
bool LeaveCode(Context& c, uint32_t target) {
  const uint32_t physical = (target >> 30) == 2 ? target & kSegmentOffsetMask : target;
  if (physical >= kRamStart && physical < kRamEnd) {
    const uint32_t result = CallRoutineAt(target, Register(c.uc, UC_MIPS_REG_GP));
    SetRegister(c.uc, UC_MIPS_REG_V0, result);
    return !Faulted();
  }
  const uint32_t from = c.blockSize >= 8 ? c.blockStart + c.blockSize - 8 : c.blockStart;
  Fault("fault: jump to " + Hex(target) + ", where no code is, from " + Where(from));
  return false;
}

}  // namespace

bool RunEmulated(const ConsoleModule& module, ThreadRecord* thread, uint32_t entry, uint32_t a0, uint32_t a1,
                 uint32_t stackTop, uint32_t* result) {
  Engine engine;
  Context& c = engine.context;
  c.thread = thread;
  if (!engine.Open()) {
    Fault(std::string("fault: the emulated processor cannot start ") + module.name);
    return false;
  }
  SetRegister(c.uc, UC_MIPS_REG_A0, a0);
  SetRegister(c.uc, UC_MIPS_REG_A1, a1);
  SetRegister(c.uc, UC_MIPS_REG_SP, stackTop);
  SetRegister(c.uc, UC_MIPS_REG_RA, kReturnAddress);
  SetRegister(c.uc, UC_MIPS_REG_GP, module.gp);
  uint32_t pc = entry;
  bool returned = false;
  while (!Faulted()) {
    c.exception = -1;
    c.badAccess = false;
    const uc_err error = uc_emu_start(c.uc, pc, kReturnAddress, 0, 0);
    if (c.exception >= 0) {
      ReportException(c);
      break;
    }
    if (c.stopped) break;
    if (error == UC_ERR_OK) {
      returned = true;
      break;
    }
    if (error == UC_ERR_FETCH_PROT || error == UC_ERR_FETCH_UNMAPPED) {
      if (!LeaveCode(c, Register(c.uc, UC_MIPS_REG_PC))) break;
      pc = Register(c.uc, UC_MIPS_REG_RA);
      continue;
    }
    if (c.badAccess) {
      ReportUnmappedAccess(c);
    } else {
      Fault(std::string("fault: the emulated processor stopped: ") + uc_strerror(error) + ", in the block at " +
            Where(c.blockStart));
    }
    break;
  }
  *result = Register(c.uc, UC_MIPS_REG_V0);
  return returned;
}

int RunEmulatedThread(ThreadRecord* t) {
  const int stack = AllocateConsoleBlock(kKernelPartition, t->name, kHighPlacement, static_cast<uint32_t>(t->stackSize), 16);
  if (stack < 0) {
    Fault(std::string("fault: no kernel memory for the stack of thread ") + t->name);
    return stack;
  }
  uint32_t top = (BlockConsoleAddress(stack) | kKernelSegment) + static_cast<uint32_t>(t->stackSize);
  uint32_t argument = 0;
  const uint32_t length = static_cast<uint32_t>(t->argument.size());
  // The start argument is copied to the top of the thread's stack, as the console does.
  if (length > 0 && length < static_cast<uint32_t>(t->stackSize) / 2) {
    top = (top - length) & ~15u;
    std::memcpy(MemoryAt(top, length), t->argument.data(), length);
    argument = top;
  }
  top = (top - 16) & ~15u;
  uint32_t status = 0;
  const bool returned = RunEmulated(*t->module, t, t->entryAddress, length, argument, top, &status);
  FreeBlock(stack);
  return returned ? static_cast<int>(status) : t->exitStatus;
}

uint64_t EmulatedInstructions() { return gInstructions; }

}  // namespace sim
