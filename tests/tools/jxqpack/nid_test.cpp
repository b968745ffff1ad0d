// NIDs come from names; the table here is the console's published list of
// the calls the module imports, as test data only.
#include <gtest/gtest.h>

#include <set>

#include "console_libraries.h"
#include "nid.h"

namespace jxqpack {
namespace {

// One expected import: the library's name, the call's name and the number that must be derived
// from that name.
struct KnownNid {
  const char* library;
  const char* call;
  uint32_t nid;
};

// The numbers are written out here rather than computed, so a mistake in NidOf cannot hide by
// appearing on both sides of a comparison.
constexpr KnownNid kKnownNids[] = {
    {"sceDisplay_driver", "sceDisplayGetFrameBuf", 0xEEDA2E54},
    {"sceDisplay_driver", "sceDisplayWaitVblankStart", 0x984C27E7},
    {"sceCtrl_driver", "sceCtrlSetSamplingCycle", 0x6A2774F3},
    {"sceCtrl_driver", "sceCtrlSetSamplingMode", 0x1F4011E6},
    {"sceCtrl_driver", "sceCtrlPeekBufferPositive", 0x3A622550},
    {"IoFileMgrForKernel", "sceIoOpen", 0x109F50BC},
    {"IoFileMgrForKernel", "sceIoRead", 0x6A638D83},
    {"IoFileMgrForKernel", "sceIoWrite", 0x42EC03AC},
    {"IoFileMgrForKernel", "sceIoClose", 0x810C4BC3},
    {"IoFileMgrForKernel", "sceIoDopen", 0xB29DDF9C},
    {"IoFileMgrForKernel", "sceIoDread", 0xE3EB004C},
    {"IoFileMgrForKernel", "sceIoDclose", 0xEB092469},
    {"IoFileMgrForKernel", "sceIoMkdir", 0x06A70004},
    {"IoFileMgrForKernel", "sceIoRemove", 0xF27A9C51},
    {"IoFileMgrForKernel", "sceIoLseek", 0x27EB27B8},
    {"ThreadManForKernel", "sceKernelCreateThread", 0x446D8DE6},
    {"ThreadManForKernel", "sceKernelStartThread", 0xF475845D},
    {"ThreadManForKernel", "sceKernelDelayThread", 0xCEADEB47},
    {"ThreadManForKernel", "sceKernelExitDeleteThread", 0x809CE29B},
    {"ThreadManForKernel", "sceKernelGetThreadmanIdList", 0x94416130},
    {"ThreadManForKernel", "sceKernelReferThreadStatus", 0x17C1684E},
    {"ThreadManForKernel", "sceKernelSuspendThread", 0x9944F31F},
    {"ThreadManForKernel", "sceKernelResumeThread", 0x75156E8F},
    {"SysMemForKernel", "sceKernelAllocPartitionMemory", 0x237DBD4F},
    {"SysMemForKernel", "sceKernelGetBlockHeadAddr", 0x9D9A5BA1},
    {"SysMemForKernel", "sceKernelFreePartitionMemory", 0xB6D61D02},
    {"SysclibForKernel", "memset", 0x10F3BB61},
    {"SysclibForKernel", "memcpy", 0xAB7592FF},
    {"SysclibForKernel", "memmove", 0xA48D2592},
    {"SysclibForKernel", "memcmp", 0x81D0D1F7},
    {"SysclibForKernel", "strlen", 0x52DF196C},
    {"SysclibForKernel", "strcpy", 0xEC6F1CF2},
    {"SysclibForKernel", "strncpy", 0xB49A7697},
    {"SysclibForKernel", "strcat", 0x476FD94A},
    {"SysclibForKernel", "strncat", 0xD3D1A3B9},
    {"SysclibForKernel", "strcmp", 0xC0AB8932},
    {"SysclibForKernel", "strncmp", 0x7AB35214},
    {"SysclibForKernel", "strchr", 0xB1DC2AE8},
    {"SysclibForKernel", "strrchr", 0x4C0E0274},
    {"SysclibForKernel", "strstr", 0x0D188658},
    {"SysclibForKernel", "strtoul", 0x6A7900E1},
    {"SysclibForKernel", "sprintf", 0x7661E728},
};

TEST(Nid, EveryCallOfTheLibraryTableHasItsPublishedNid) {
  for (const KnownNid& known : kKnownNids) {
    // A missing library ends the test here, because the lines below dereference the pointer.
    const ConsoleLibrary* library = FindConsoleLibrary(known.library);
    ASSERT_NE(library, nullptr) << known.library;
    // FindCall gives the call's index, with 0 a valid answer for the first call, so success is
    // tested as at least 0.
    EXPECT_GE(FindCall(*library, known.call), 0) << known.call;
    EXPECT_EQ(NidOf(known.call), known.nid) << known.call;
    // Goes the other way, from number back to name within the same library. A wrong name here
    // would mean that an earlier call of that library answers to the same number.
    EXPECT_STREQ(CallWithNid(*library, known.nid), known.call);
  }
}

TEST(Nid, TheSystemExportsHaveTheirPublishedNids) {
  // These names are hashed directly, without a lookup, as they are not calls imported from a
  // library.
  EXPECT_EQ(NidOf("module_start"), 0xD632ACDBu);
  EXPECT_EQ(NidOf("module_stop"), 0xCEE8593Cu);
  EXPECT_EQ(NidOf("module_info"), 0xF01D73A7u);
}

// The published list has every call of the table but sceIoRename, which
// the module may use for safe replacement of files.
TEST(Nid, TheTableHoldsThePublishedCallsAndRenameAndNoMore) {
  // Counts calls over all libraries, while the set keeps each distinct number once; comparing the
  // two totals reveals a collision.
  int calls = 0;
  std::set<uint32_t> nids;
  for (int l = 0; l < ConsoleLibraryCount(); ++l) {
    const ConsoleLibrary& library = ConsoleLibraryAt(l);
    for (int c = 0; c < library.callCount; ++c) {
      ++calls;
      nids.insert(NidOf(library.calls[c]));
    }
  }
  // The list above has 42 entries, so the total must be 43. The first test already shows that each
  // listed call is present, which together with sceIoRename below leaves no room for another call.
  // Adding a call to the library table therefore means adding its entry to the list too.
  EXPECT_EQ(calls, static_cast<int>(std::size(kKnownNids)) + 1);
  // Two calls with one number would leave the set smaller than the count, for example 42 numbers
  // for 43 calls. The check spans all libraries, which is stricter than uniqueness within each
  // one.
  EXPECT_EQ(nids.size(), static_cast<size_t>(calls)) << "two calls share a NID";
  const ConsoleLibrary* io = FindConsoleLibrary("IoFileMgrForKernel");
  ASSERT_NE(io, nullptr);
  EXPECT_GE(FindCall(*io, "sceIoRename"), 0);
  // A name that is not in the table gives a null pointer, not some default library.
  EXPECT_EQ(FindConsoleLibrary("sceKernelLibrary"), nullptr);
  EXPECT_EQ(FindConsoleLibrary("SysMemForKernel")->attributes, 0x0001);
  EXPECT_EQ(FindConsoleLibrary("ThreadManForKernel")->attributes, 0x0009);
}

}  // namespace
}  // namespace jxqpack
