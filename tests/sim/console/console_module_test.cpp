// Console module files as the firmware loader takes them: the relocation
// rules, the refusals and their messages, module code on the emulated
// processor with its kernel calls, threads in lockstep, calls of the game's
// routines, and the faults that would crash the console.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "console/console_internal.h"
#include "console/console_module.h"
#include "console/kernel_traps.h"
#include "console/module_loader.h"
#include "console_fixture.h"
#include "core/kernel.h"
#include "module_file.h"

namespace {

using namespace module_file;

constexpr char kModulePath[] = "ms0:/dh/kd/test.prx";

// Code of a module, written instruction by instruction with the relocations
// that the assembler and linker would record.
struct Code {
  Module& m;
  uint32_t Va() const { return kCodeVa + 4 * static_cast<uint32_t>(m.code.size()); }
  void Add(uint32_t word) { m.code.push_back(word); }
  // The image address va into r: lui and addiu, an HI16/LO16 pair.
  void Address(Reg r, uint32_t va) {
    m.relocations.push_back({Va(), kHi16});
    Add(Lui(r, (va + 0x8000) >> 16));
    m.relocations.push_back({Va(), kLo16});
    Add(Addiu(r, r, static_cast<int16_t>(va & 0xFFFF)));
  }
  void Jump(uint32_t va) {
    m.relocations.push_back({Va(), kR26});
    Add(Jal(va));
    Add(kNop);
  }
  void Call(int library, int call) { Jump(StubVa(m, library, call)); }
  void Value(Reg r, uint32_t value) {
    Add(Lui(r, value >> 16));
    Add(Ori(r, r, value & 0xFFFF));
  }
};

// module_start: keeps $ra in $s0 around the body, returns 0.
Module WithStart(const std::function<void(Code&)>& body, std::vector<Import> imports = {}) {
  Module m;
  m.imports = std::move(imports);
  m.data.assign(64, 0);
  Code code{m};
  code.Add(Move(s0, ra));
  body(code);
  code.Add(Move(v0, zero));
  code.Add(Jr(s0));
  code.Add(kNop);
  return m;
}

class ConsoleModuleTest : public ConsoleTest {
 protected:
  // Puts the files on the stick, lists them in the boot configuration and
  // boots them; what the loader reported goes to `reports`.
  int BootFiles(const std::vector<std::pair<std::string, std::vector<char>>>& files) {
    std::string configuration = "ms0:/dh/kd/devhook.prx\n";
    for (const auto& [name, bytes] : files) {
      MakeFile("dh/kd/" + name, std::string(bytes.begin(), bytes.end()));
      configuration += "ms0:/dh/kd/" + name + "\n";
    }
    MakeFile("dh/150/flash0/kd/pspbtcnf_game.txt", configuration);
    testing::internal::CaptureStderr();
    const int started = sim::BootStickModules("150");
    reports = testing::internal::GetCapturedStderr();
    return started;
  }
  int BootModule(const Module& m) { return BootFiles({{"test.prx", Build(m)}}); }

  // A word of the started module's image.
  uint32_t ImageWord(uint32_t va) { return sim::Peek32((sim::StartedModuleBase(0) & sim::kSegmentOffsetMask) + va); }
  uint32_t Base() { return sim::StartedModuleBase(0); }

  std::string reports;
};

TEST(CallNidTest, IsTheNamesSha1DigestsFirstWordLittleEndian) {
  EXPECT_EQ(sim::CallNid("sceIoOpen"), 0x109F50BCu);
  EXPECT_EQ(sim::CallNid("module_start"), 0xD632ACDBu);
  EXPECT_EQ(sim::CallNid("sceKernelCreateThread"), 0x446D8DE6u);
  EXPECT_EQ(sim::CallNid("strtoul"), 0x6A7900E1u);
}

// ---- The relocation rules ------------------------------------------------------

struct RelocationCase {
  const char* what;
  std::vector<uint32_t> entries;  // pairs of offset, info
  std::vector<uint32_t> before;   // the image's words
  std::vector<uint32_t> after;    // empty: refused with `reason` in the message
  const char* reason;
};

void PrintTo(const RelocationCase& c, std::ostream* os) { *os << c.what; }

class RelocationTest : public testing::TestWithParam<RelocationCase> {};

// Loaded at 0x8810F000: the low half of the base is not zero, so a LO16
// carries into its HI16 and a loader that only adds the base's high half
// to the lui gets the address wrong.
constexpr uint32_t kBase = 0x8810F000;

TEST_P(RelocationTest, AppliesTheConsolesRules) {
  const RelocationCase& c = GetParam();
  std::vector<uint8_t> image(4 * c.before.size());
  std::memcpy(image.data(), c.before.data(), image.size());
  std::vector<uint8_t> entries(4 * c.entries.size());
  std::memcpy(entries.data(), c.entries.data(), entries.size());
  std::string reason;
  const bool applied =
      sim::ApplyRelocations(entries.data(), static_cast<uint32_t>(c.entries.size() / 2), kBase, &image, &reason);
  if (c.after.empty()) {
    EXPECT_FALSE(applied);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    return;
  }
  ASSERT_TRUE(applied) << reason;
  std::vector<uint32_t> words(c.before.size());
  std::memcpy(words.data(), image.data(), image.size());
  EXPECT_EQ(words, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RelocationTest,
    testing::Values(
        RelocationCase{"Word", {4, kR32}, {0, 0x2010}, {0, 0x88111010}, ""},
        // jal 0x100 becomes jal 0x8810F100.
        RelocationCase{"Jump", {0, kR26}, {0x0C000040}, {0x0E043C40}, ""},
        // 0x1010 + 0x8810F000 = 0x88110010: the high half takes the carry.
        RelocationCase{"HighWithCarry", {0, kHi16, 4, kLo16}, {Lui(t0, 0), Addiu(t0, t0, 0x1010)},
                       {Lui(t0, 0x8811), Addiu(t0, t0, 0x0010)}, ""},
        // VA 0x8000 is lui 1 with addiu -0x8000: 0x88117000.
        RelocationCase{"NegativeLow", {0, kHi16, 4, kLo16}, {Lui(t0, 1), Addiu(t0, t0, -0x8000)},
                       {Lui(t0, 0x8811), Addiu(t0, t0, 0x7000)}, ""},
        // One lui shared by two loads: the HI16 pairs with the first LO16, each LO16 is patched.
        RelocationCase{"SharedHigh", {0, kHi16, 4, kLo16, 8, kLo16}, {Lui(t0, 0), Lw(t1, 0x1010, t0), Lw(t2, 0x1020, t0)},
                       {Lui(t0, 0x8811), Lw(t1, 0x0010, t0), Lw(t2, 0x0020, t0)}, ""},
        // Two HI16s before one LO16 both take it; a word relocation between them does not count.
        RelocationCase{"TwoHighsOneLow", {0, kHi16, 8, kR32, 4, kHi16, 12, kLo16},
                       {Lui(t0, 0), Lui(t1, 0), 0x100, Addiu(t0, t0, 0x1010)},
                       {Lui(t0, 0x8811), Lui(t1, 0x8811), 0x8810F100, Addiu(t0, t0, 0x0010)}, ""},
        RelocationCase{"NoneIsSkipped", {0, 0}, {7}, {7}, ""},
        RelocationCase{"HighWithoutLow", {0, kHi16, 4, kR32}, {Lui(t0, 0), 0}, {}, "HI16 relocation at 0x0 without a LO16"},
        RelocationCase{"OutsideTheImage", {8, kR32}, {0, 0}, {}, "relocation at 0x8 outside the image"},
        RelocationCase{"LowOutsideTheImage", {0, kHi16, 0x40, kLo16}, {0}, {}, "relocation at 0x40 outside the image"},
        RelocationCase{"GpRelative", {0, 7}, {0}, {}, "relocation type 7 at 0x0 is not one the console applies"},
        RelocationCase{"SegmentIndex", {0, 0x0102}, {0}, {}, "names segment indices 0x1"}),
    [](const testing::TestParamInfo<RelocationCase>& info) { return std::string(info.param.what); });

// ---- Loading a module -----------------------------------------------------------

TEST_F(ConsoleModuleTest, StartsFromKernelMemoryRelocatedWithItsBssCleared) {
  Module m = WithStart([](Code& c) {
    c.Address(t1, kDataVa);
    c.Address(t0, kDataVa + 0x10);
    c.Add(Sw(t0, 0, t1));          // data[0]: the address of data[4]
    c.Jump(kCodeVa + 0x80);        // a routine of the module itself
    c.Add(Sw(v0, 4, t1));          // data[1]: its result
    c.Add(Sw(a0, 8, t1));          // data[2]: the start argument's length
    c.Add(Sw(a1, 12, t1));         // data[3]: its address
  });
  m.code.resize(0x80 / 4, kNop);
  Code routine{m};
  routine.Add(Jr(ra));
  routine.Add(Addiu(v0, zero, 42));  // in the delay slot
  m.bssSize = 0x100;
  ASSERT_EQ(BootModule(m), 1) << reports;
  EXPECT_EQ(reports, "");
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
  ASSERT_EQ(sim::StartedModuleCount(), 1);
  EXPECT_EQ(sim::StartedModuleKind(0), sim::ModuleKind::ConsoleFile);
  EXPECT_STREQ(sim::StartedModuleName(0), "TestModule");
  EXPECT_TRUE(sim::StartedModuleLoaded(0));
  // In the kernel partition, below the captured range, in the kernel segment.
  EXPECT_GE(Base(), 0x88100000u);
  EXPECT_LT(Base(), 0x88400000u);
  EXPECT_EQ(ImageWord(kDataVa), Base() + kDataVa + 0x10);
  EXPECT_EQ(ImageWord(kDataVa + 4), 42u);
  EXPECT_EQ(ImageWord(kDataVa + 8), sizeof kModulePath);
  const uint32_t argument = ImageWord(kDataVa + 12);
  EXPECT_STREQ(reinterpret_cast<const char*>(sim::MemoryAt(argument, sizeof kModulePath)), kModulePath);
  const uint32_t bss = kDataVa + 4 * static_cast<uint32_t>(m.data.size());
  for (uint32_t va = bss; va < bss + m.bssSize; va += 4) ASSERT_EQ(ImageWord(va), 0u) << "bss at VA 0x" << std::hex << va;
  EXPECT_EQ(sim::PartitionBlocksInUse(), 1) << "only the image stays; module_start's stack is freed";
}

struct Refusal {
  const char* what;
  std::function<void(Module&, std::vector<char>&)> change;  // the module, then its file
  std::string reason;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class RefusalTest : public ConsoleModuleTest, public testing::WithParamInterface<Refusal> {};

// The loader names the file and the reason, frees what it took, and the
// boot goes on with the next module.
TEST_P(RefusalTest, IsReportedAndTheBootGoesOn) {
  const Refusal& r = GetParam();
  Module bad = WithStart([](Code&) {}, {{"IoFileMgrForKernel", {"sceIoOpen", "sceIoClose"}}});
  std::vector<char> file;
  r.change(bad, file);
  if (file.empty()) file = Build(bad);
  r.change(bad, file);
  Module good = WithStart([](Code&) {});
  good.name = "GoodModule";
  EXPECT_EQ(BootFiles({{"test.prx", file}, {"good.prx", Build(good)}}), 1);
  EXPECT_EQ(reports, std::string("module loader: ") + kModulePath + ": " + r.reason + "\n");
  ASSERT_EQ(sim::StartedModuleCount(), 1);
  EXPECT_STREQ(sim::StartedModuleName(0), "GoodModule");
  EXPECT_EQ(sim::PartitionBlocksInUse(), 1);
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
}

// Each change is made once to the module (file empty) and once to its file.
template <class F>
std::function<void(Module&, std::vector<char>&)> OnModule(F f) {
  return [f](Module& m, std::vector<char>& file) {
    if (file.empty()) f(m);
  };
}
template <class F>
std::function<void(Module&, std::vector<char>&)> OnFile(F f) {
  return [f](Module&, std::vector<char>& file) {
    if (!file.empty()) f(file);
  };
}

char NidText[64];
const char* UnknownNidReason() {
  std::snprintf(NidText, sizeof NidText, "unknown NID 0x%08X in library IoFileMgrForKernel",
                static_cast<unsigned>(sim::CallNid("sceIoRename")));
  return NidText;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusalTest,
    testing::Values(
        Refusal{"UserMode", OnModule([](Module& m) { m.attributes = 0; }), "not a kernel-mode module (attributes 0x0000)"},
        Refusal{"UnknownLibrary", OnModule([](Module& m) { m.imports.push_back({"sceUmd_driver", {"sceUmdCheckMedium"}}); }),
                "unknown library sceUmd_driver"},
        Refusal{"UnknownNid", OnModule([](Module& m) { m.imports[0].calls.push_back("sceIoRename"); }), UnknownNidReason()},
        Refusal{"RelocationOutside", OnModule([](Module& m) { m.relocations.push_back({0x4000, kR32}); }),
                "relocation at 0x4000 outside the image"},
        Refusal{"NotMips", OnFile([](std::vector<char>& f) { f[18] = 3; }), "machine 3 is not MIPS"},
        Refusal{"CutShort", OnFile([](std::vector<char>& f) { f.resize(40); }), "the file is too short for an ELF header"},
        Refusal{"SegmentPastTheEnd", OnFile([](std::vector<char>& f) { f.resize(0x1800); }),
                "the segment runs past the end of the file"},
        Refusal{"RecordsDisagree", OnFile([](std::vector<char>& f) { f[64] += 4; }),
                "the module information record's section (0x1000) and program header (0x1004) disagree"},
        Refusal{"NoStart", OnFile([](std::vector<char>& f) { f[kImageOffset + kInfoVa + 52 + 16] = 0x11; }),
                "no module_start export"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// ---- Kernel calls, threads and lockstep --------------------------------------------

const Import kThreads{"ThreadManForKernel",
                      {"sceKernelCreateThread", "sceKernelStartThread", "sceKernelDelayThread", "sceKernelExitDeleteThread"}};
const Import kDisplay{"sceDisplay_driver", {"sceDisplayWaitVblankStart"}};
enum { kThreadLibrary, kDisplayLibrary };
enum { kCreate, kStart, kDelay, kExit };

constexpr uint32_t kThreadVa = kCodeVa + 0x200;  // the thread's entry
constexpr uint32_t kNameVa = kDataVa + 0x80;     // its name
constexpr uint32_t kArgumentVa = kDataVa + 0x90;

// module_start creates "Counter" (six arguments: the attributes come in
// $t0) and starts it with a 4-byte argument. The thread counts in data[0]:
// 1 after its first blank, 2 after its second, then sleeps 100 ms, then 3,
// and exits with status 5.
Module CountingThread() {
  Module m = WithStart(
      [](Code& c) {
        c.Address(a0, kNameVa);
        c.Address(a1, kThreadVa);
        c.Add(Addiu(a2, zero, 24));
        c.Add(Addiu(a3, zero, 0x1000));
        c.Value(t0, 0x00080000);
        c.Add(Move(t1, zero));
        c.Call(kThreadLibrary, kCreate);
        c.Add(Move(a0, v0));
        c.Add(Addiu(a1, zero, 4));
        c.Address(a2, kArgumentVa);
        c.Call(kThreadLibrary, kStart);
      },
      {kThreads, kDisplay});
  m.data[(kArgumentVa - kDataVa) / 4] = 7;
  std::memcpy(&m.data[(kNameVa - kDataVa) / 4], "Counter", 8);
  m.code.resize((kThreadVa - kCodeVa) / 4, kNop);
  Code t{m};
  t.Add(Lw(s1, 0, a1));  // the argument, copied onto the thread's stack
  t.Address(s2, kDataVa);
  t.Add(Sw(s1, 4, s2));
  t.Add(Sw(a0, 8, s2));
  for (int count = 1; count <= 3; ++count) {
    if (count <= 2) t.Call(kDisplayLibrary, 0);
    else {
      t.Value(a0, 100000);
      t.Call(kThreadLibrary, kDelay);
    }
    t.Add(Addiu(t0, zero, count));
    t.Add(Sw(t0, 0, s2));
  }
  t.Add(Addiu(a0, zero, 5));
  t.Call(kThreadLibrary, kExit);
  t.Add(Addiu(t0, zero, 99));  // never runs: the thread is gone
  t.Add(Sw(t0, 0, s2));
  t.Add(Jr(ra));
  t.Add(kNop);
  return m;
}

int OnlyThread() {
  int ids[8];
  int count = 0;
  EXPECT_EQ(sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, 8, &count), 0);
  return count == 1 ? ids[0] : -1;
}

TEST_F(ConsoleModuleTest, ThreadRunsInLockstepOnItsOwnContext) {
  ASSERT_EQ(BootModule(CountingThread()), 1) << reports;
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  ASSERT_EQ(sim::PluginThreadCount(), 1);
  SceKernelThreadInfo info;
  info.size = sizeof info;
  ASSERT_EQ(sceKernelReferThreadStatus(OnlyThread(), &info), 0);
  EXPECT_STREQ(info.name, "Counter");
  EXPECT_EQ(info.attr, 0x00080000u);
  EXPECT_EQ(info.initPriority, 24);
  EXPECT_EQ(info.stackSize, 0x1000);
  EXPECT_EQ(info.entry, Base() + kThreadVa);
  EXPECT_EQ(ImageWord(kDataVa), 0u) << "started, not yet run";

  const uint64_t before = sim::EmulatedInstructions();
  const uint32_t expected[] = {1, 2, 2, 2, 2, 2, 2, 3};  // after frames 1..8: the sleep ends between blanks 7 and 8
  for (uint32_t count : expected) {
    sim::RunFrames(1);
    ASSERT_EQ(ImageWord(kDataVa), count) << "after frame " << sim::FrameCount();
  }
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
  EXPECT_EQ(ImageWord(kDataVa + 4), 7u) << "the start argument";
  EXPECT_EQ(ImageWord(kDataVa + 8), 4u) << "its length";
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_EQ(OnlyThread(), -1) << "exited and deleted";
  EXPECT_GT(sim::EmulatedInstructions(), before + 20);
  EXPECT_EQ(sim::PartitionBlocksInUse(), 1) << "the thread's stack is freed";
}

TEST_F(ConsoleModuleTest, ShutdownStopsABlockedThread) {
  Module m = CountingThread();
  ASSERT_EQ(BootModule(m), 1) << reports;
  sim::RunFrames(3);  // the thread sleeps now
  ASSERT_EQ(sim::PluginThreadCount(), 1);
  sim::Shutdown();
  EXPECT_EQ(sim::PluginThreadCount(), 0);
}

// Arguments beyond the eighth on the stack, 64-bit ones in register pairs.
TEST_F(ConsoleModuleTest, KernelCallsReadTheConsolesArgumentRegistersAndStack) {
  MakeFile("data.bin", std::string(300, 'x'));
  constexpr uint32_t kFormatVa = kDataVa + 0x40, kOutputVa = kDataVa + 0x80, kPathVa = kDataVa + 0x30;
  Module m = WithStart(
      [](Code& c) {
        c.Add(Addiu(sp, sp, -16));
        c.Add(Addiu(t0, zero, 9));
        c.Add(Sw(t0, 0, sp));
        c.Add(Addiu(t0, zero, 10));
        c.Add(Sw(t0, 4, sp));
        c.Address(a0, kOutputVa);
        c.Address(a1, kFormatVa);
        c.Add(Addiu(a2, zero, 3));
        c.Add(Addiu(a3, zero, 4));
        c.Add(Addiu(t0, zero, 5));
        c.Add(Addiu(t1, zero, 6));
        c.Add(Addiu(t2, zero, 7));
        c.Add(Addiu(t3, zero, 8));
        c.Call(1, 0);  // sprintf
        c.Add(Addiu(sp, sp, 16));
        c.Address(s1, kDataVa);
        c.Add(Sw(v0, 0, s1));
        c.Address(a0, kPathVa);
        c.Add(Addiu(a1, zero, PSP_O_RDONLY));
        c.Call(0, 0);  // sceIoOpen
        c.Add(Move(a0, v0));
        c.Value(a1, 0xDEADBEEF);  // skipped: the pair starts at an even register
        c.Add(Addiu(a2, zero, 0x120));
        c.Add(Move(a3, zero));
        c.Add(Addiu(t0, zero, PSP_SEEK_SET));
        c.Call(0, 1);  // sceIoLseek
        c.Add(Sw(v0, 4, s1));
        c.Add(Sw(v1, 8, s1));
        c.Add(Addiu(a2, zero, -1));  // -0x100000001: a negative offset is an error
        c.Add(Addiu(a3, zero, -2));
        c.Add(Addiu(t0, zero, PSP_SEEK_CUR));
        c.Call(0, 1);
        c.Add(Sw(v1, 12, s1));
      },
      {{"IoFileMgrForKernel", {"sceIoOpen", "sceIoLseek"}}, {"SysclibForKernel", {"sprintf"}}});
  const char format[] = "%d %d %d %d %d %d %d %d";
  std::memcpy(&m.data[(kFormatVa - kDataVa) / 4], format, sizeof format);
  std::memcpy(&m.data[(kPathVa - kDataVa) / 4], "ms0:/data.bin", 14);
  ASSERT_EQ(BootModule(m), 1) << reports;
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  EXPECT_EQ(ImageWord(kDataVa), 16u);
  EXPECT_STREQ(reinterpret_cast<const char*>(sim::MemoryAt(Base() + kOutputVa, 32)), "3 4 5 6 7 8 9 10");
  EXPECT_EQ(ImageWord(kDataVa + 4), 0x120u);
  EXPECT_EQ(ImageWord(kDataVa + 8), 0u);
  EXPECT_EQ(ImageWord(kDataVa + 12), 0xFFFFFFFFu) << "the error's high word";
}

}  // namespace

namespace {

// ---- Calls of the game's routines ---------------------------------------------------

constexpr uint32_t kRoutine = 0x08A00000;
constexpr uint32_t kGameGp = 0x08A5F330;

uint32_t CheckingRoutine(uint32_t callerGp) {
  if (callerGp != kGameGp) sim::RaiseFault("fault: the routine ran with a wrong gp");
  return 0x1234;
}

// module_start loads gp into $gp, calls the address with jalr and keeps
// the result in data[0]; data[1] = 1 shows that it went on after the call.
Module CallingRoutine(uint32_t address, uint32_t gp) {
  return WithStart([=](Code& c) {
    c.Value(t9, address);
    c.Value(Reg::gp, gp);
    c.Add(Jalr(t9));
    c.Add(kNop);
    c.Address(t1, kDataVa);
    c.Add(Sw(v0, 0, t1));
    c.Add(Addiu(t0, zero, 1));
    c.Add(Sw(t0, 4, t1));
  });
}

struct RoutineCall {
  const char* what;
  uint32_t address;
  uint32_t gp;
  const char* fault;  // empty: none
};

void PrintTo(const RoutineCall& c, std::ostream* os) { *os << c.what; }

class RoutineCallTest : public ConsoleModuleTest, public testing::WithParamInterface<RoutineCall> {};

TEST_P(RoutineCallTest, ReachesTheRegisteredRoutineWhichChecksTheGlobalPointer) {
  const RoutineCall& c = GetParam();
  sim::RegisterRoutine(kRoutine, CheckingRoutine);
  ASSERT_EQ(BootModule(CallingRoutine(c.address, c.gp)), 1) << reports;
  EXPECT_STREQ(sim::FaultReport(), c.fault);
  if (*c.fault == 0) {
    EXPECT_EQ(ImageWord(kDataVa), 0x1234u);
    EXPECT_EQ(ImageWord(kDataVa + 4), 1u);
  } else {
    EXPECT_EQ(ImageWord(kDataVa + 4), 0u) << "the module's code stopped at the fault";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RoutineCallTest,
    testing::Values(RoutineCall{"RightGp", kRoutine, kGameGp, ""},
                    RoutineCall{"WrongGp", kRoutine, 0x08800000, "fault: the routine ran with a wrong gp"},
                    RoutineCall{"NoRoutine", kRoutine + 0x40, kGameGp,
                                "fault: call of 0x08A00040, where no game routine is (gp 0x08A5F330)"}),
    [](const testing::TestParamInfo<RoutineCall>& info) { return std::string(info.param.what); });

// ---- Faults as on the console ---------------------------------------------------------

struct FaultCase {
  const char* what;
  std::vector<uint32_t> body;  // from kCodeVa + 4, after module_start's first instruction
  std::string report;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class EmulatedFaultTest : public ConsoleModuleTest, public testing::WithParamInterface<FaultCase> {};

// The fault stops the module's code with a report that names the address,
// the access and the program counter in the module; the marker store after
// it never runs.
TEST_P(EmulatedFaultTest, StopsTheCodeWithTheReport) {
  const FaultCase& c = GetParam();
  Module m = WithStart([&](Code& code) {
    for (uint32_t word : c.body) code.Add(word);
    code.Address(t3, kDataVa);
    code.Add(Addiu(t4, zero, 1));
    code.Add(Sw(t4, 0, t3));
  });
  ASSERT_EQ(BootModule(m), 1) << reports;
  EXPECT_TRUE(sim::Faulted());
  EXPECT_EQ(sim::FaultReport(), c.report);
  EXPECT_EQ(ImageWord(kDataVa), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EmulatedFaultTest,
    testing::Values(
        FaultCase{"UnalignedRead", {Lui(t1, 0x0880), Lw(t0, 1, t1)},
                  "fault: read of 4 bytes at 0x08800001 (unaligned), pc TestModule+0x108"},
        FaultCase{"UnalignedHalfRead", {Lui(t1, 0x0880), Addiu(t1, t1, 4), Lh(t0, 3, t1)},
                  "fault: read of 2 bytes at 0x08800007 (unaligned), pc TestModule+0x10C"},
        // The base register changes after an aligned read: that one is not the culprit.
        FaultCase{"UnalignedAfterAnAlignedRead", {Lui(t1, 0x0880), Lw(t0, 0, t1), Addiu(t1, t1, 2), Sw(t0, 0, t1)},
                  "fault: write of 4 bytes at 0x08800002 (unaligned), pc TestModule+0x110"},
        FaultCase{"UnmappedRead", {Lui(t1, 0x0A00), Lw(t0, 0, t1)},
                  "fault: read of 4 bytes at 0x0A000000 (unmapped), pc TestModule+0x108"},
        FaultCase{"UnmappedWrite", {Lui(t1, 0x4420), Sw(t0, 0, t1)},
                  "fault: write of 4 bytes at 0x44200000 (unmapped), pc TestModule+0x108"},
        FaultCase{"Multiply", {0x71095002},  // SPECIAL2 mul t2, t0, t1
                  "fault: instruction 0x71095002 (MIPS32 mul (SPECIAL2)) outside the processor's subset, pc TestModule+0x104"},
        FaultCase{"DoubleLoad", {Lui(t1, 0x0880), 0xD5200000},  // ldc1 $f0, 0(t1): a vector load on the console
                  "fault: instruction 0xD5200000 (ldc1) outside the processor's subset, pc TestModule+0x108"},
        FaultCase{"Trap", {0x00000034},  // teq zero, zero
                  "fault: instruction 0x00000034 (teq) outside the processor's subset, pc TestModule+0x104"},
        FaultCase{"JumpIntoNothing", {Lui(t1, 0x0F00), Jr(t1), kNop},
                  "fault: jump to 0x0F000000, where no code is, from TestModule+0x108"},
        FaultCase{"JumpIntoVideoMemory", {Lui(t1, 0x0400), Jr(t1), kNop},
                  "fault: jump to 0x04000000, where no code is, from TestModule+0x108"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// ---- Memory as the module sees it -----------------------------------------------------

// The kernel segments' mirrors of RAM and the uncached mirror of video
// memory are the simulator's own bytes, for the module and for
// ConsolePointer alike.
TEST_F(ConsoleModuleTest, MirrorsShowTheSameBytes) {
  sim::Poke32(0x08800010, 0x11223344);
  Module m = WithStart([](Code& c) {
    c.Value(t1, 0xA8800010);
    c.Add(Lw(t0, 0, t1));     // uncached kernel view of user memory
    c.Value(t2, 0x44178000);
    c.Add(Sw(t0, 0, t2));     // the frame buffer through its uncached mirror
    c.Value(t2, 0x88800020);
    c.Add(Sw(t0, 0, t2));     // cached kernel view
  });
  ASSERT_EQ(BootModule(m), 1) << reports;
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  EXPECT_EQ(sim::Peek32(0x04178000), 0x11223344u);
  EXPECT_EQ(sim::Peek32(0x08800020), 0x11223344u);
  EXPECT_EQ(sim::Peek32(0x88800020), 0x11223344u);
  EXPECT_EQ(sim::Peek32(0xA8800020), 0x11223344u);
  EXPECT_EQ(sim::MemoryAt(0x88800020, 4), sim::MemoryAt(0x08800020, 4));
  EXPECT_EQ(sim::MemoryAt(0xC8800020, 4), nullptr) << "kernel segment 3 is no mirror";
}

}  // namespace

namespace {

// ---- A module from the console build's compiler, linker and packer -------------------

std::vector<char> ReadHostFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ConsoleModuleTest, CompiledModuleRunsItsThreadFrameByFrame) {
  const std::vector<char> file = ReadHostFile(JXQ_FRAME_MODULE);
  ASSERT_FALSE(file.empty()) << JXQ_FRAME_MODULE;
  ASSERT_EQ(BootFiles({{"frame.prx", file}}), 1) << reports;
  EXPECT_STREQ(sim::StartedModuleName(0), "FrameModule");
  sim::SetPad(PSP_CTRL_CROSS);
  sim::RunFrames(3);
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  EXPECT_STREQ(reinterpret_cast<const char*>(sim::MemoryAt(sim::kVramStart, 32)), "hello 3 4000");
}

}  // namespace
