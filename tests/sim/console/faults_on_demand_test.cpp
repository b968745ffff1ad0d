// Faults on demand: each makes the matching call fail exactly as many
// times as asked; then the call works again.
#include <unistd.h>

#include <string>

#include "console_fixture.h"
#include "core/kernel.h"

namespace {

// Exercises the simulated console's fault switches, where a fault is armed with a count and the
// matching kernel call then fails that many times. Small wrappers each turn one kernel call into a
// plain result, 0 or the error, and two parameterised tests arm the matching fault and count
// failures through them. The tests after them call the kernel directly for what such a result
// can't show: a thread's suspended state, the bytes stored, the room left on the stick, write
// protection and what a boot resets.
int OpenForWriting() {
  int fd = sceIoOpen("ms0:/file.bin", 0x602, 0777);
  if (fd > 0) sceIoClose(fd);
  return fd > 0 ? 0 : fd;
}
// Serves two cases below, FileOpen and FolderRead. It only opens and closes the folder, so either
// fault has to show in sceIoDopen itself.
int OpenFolder() {
  int fd = sceIoDopen("ms0:/");
  if (fd > 0) sceIoDclose(fd);
  return fd > 0 ? 0 : fd;
}
// Makes the folder and takes it away again, so every try starts alike.
int MakeFolder() {
  int result = sceIoMkdir("ms0:/cheats", 0777);
  char host[4096];
  EXPECT_TRUE(sim::HostPath("ms0:/cheats", host, sizeof host));
  // On the host path, rmdir goes round the simulated calls. It succeeds only if the folder is
  // there, so one call both checks that it was made and clears it for the next try.
  bool made = rmdir(host) == 0;
  if (made != (result == 0)) return -1;  // a failed call makes nothing; a good one makes it
  return result;
}
// Block id 0 counts as success. The block is freed at once, so repeated tries don't add up in the
// partition.
int Allocate() {
  int block = sceKernelAllocPartitionMemory(1, "UserCheats", PSP_SMEM_Low, 205000, nullptr);
  if (block >= 0) sceKernelFreePartitionMemory(block);
  return block >= 0 ? 0 : block;
}
int WaitBlank() {
  uint64_t before = sim::FrameCount();
  int result = sceDisplayWaitVblankStart();
  // A result of 0 is believed only if exactly one frame went by, say from 5 to 6; with none or two
  // it becomes -1 and the test fails. An error is passed on as it is.
  bool waited = sim::FrameCount() == before + 1;
  return result == 0 && !waited ? -1 : result;  // a failed wait returns at once
}
int CreateThread() {
  int id = sceKernelCreateThread("t", [](uint32_t, void*) { return 0; }, 24, 0x4000, 0, nullptr);
  return id >= 0 ? 0 : id;
}
// Each call adds another thread, so Suspend always meets one that isn't suspended yet, however
// often a test repeats it.
int GameThread() { return sim::AddGameThread({"threadmain", 0x800040FF, 0x08936880, 0x20000, 0x08A5F330, 32}); }
int ReferStatus() {
  SceKernelThreadInfo info;
  // The kernel takes the struct's size from this field, so it must be set before the call.
  info.size = sizeof info;
  return sceKernelReferThreadStatus(GameThread(), &info);
}
int Suspend() { return sceKernelSuspendThread(GameThread()); }

struct InjectedCase {
  const char* name;
  sim::Injected kind;
  int (*call)();  // 0 on success, else the call's error
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const InjectedCase& c, std::ostream* os) { *os << c.name; }

// ConsoleTest already is a testing::Test, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FaultOnDemandTest : public ConsoleTest, public testing::WithParamInterface<InjectedCase> {};

TEST_P(FaultOnDemandTest, FailsOnceAsAskedThenWorks) {
  const InjectedCase& c = GetParam();
  // Stops the test here if the call fails unprompted, since the injected error would then prove
  // nothing.
  ASSERT_EQ(c.call(), 0) << "works before any fault is asked for";
  sim::InjectFault(c.kind, 1);
  EXPECT_EQ(c.call(), sim::kInjectedError);
  EXPECT_EQ(c.call(), 0);
}

TEST_P(FaultOnDemandTest, FailsAsManyTimesAsAsked) {
  const InjectedCase& c = GetParam();
  sim::InjectFault(c.kind, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.call(), sim::kInjectedError) << "failure " << i + 1;
  EXPECT_EQ(c.call(), 0);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Calls, FaultOnDemandTest,
                         testing::Values(InjectedCase{"FileOpen", sim::Injected::FileOpen, OpenForWriting},
                                         InjectedCase{"FolderOpen", sim::Injected::FileOpen, OpenFolder},
                                         InjectedCase{"Mkdir", sim::Injected::Mkdir, MakeFolder},
                                         InjectedCase{"PartitionAlloc", sim::Injected::PartitionAlloc, Allocate},
                                         InjectedCase{"VblankWait", sim::Injected::VblankWait, WaitBlank},
                                         InjectedCase{"ThreadCreate", sim::Injected::ThreadCreate, CreateThread},
                                         InjectedCase{"ThreadStatus", sim::Injected::ThreadStatus, ReferStatus},
                                         InjectedCase{"Suspend", sim::Injected::SuspendResume, Suspend},
                                         InjectedCase{"FolderRead", sim::Injected::FolderRead, OpenFolder}),
                         [](const testing::TestParamInfo<InjectedCase>& info) { return std::string(info.param.name); });

using InjectedFaultTest = ConsoleTest;

TEST_F(InjectedFaultTest, ResumeFailsAsAskedAndLeavesTheThreadSuspended) {
  int id = GameThread();
  ASSERT_EQ(sceKernelSuspendThread(id), 0);
  // Suspend and resume share one fault kind, so this comes after the suspend, which would
  // otherwise use up the single failure.
  sim::InjectFault(sim::Injected::SuspendResume, 1);
  EXPECT_EQ(sceKernelResumeThread(id), sim::kInjectedError);
  EXPECT_TRUE(sim::ThreadSuspended(id));
  EXPECT_EQ(sceKernelResumeThread(id), 0);
  EXPECT_FALSE(sim::ThreadSuspended(id));
}

TEST_F(InjectedFaultTest, StickTakesTheGivenBytesThenWritesComeUpShort) {
  int fd = sceIoOpen("ms0:/capture1.bin", 0x602, 0777);
  ASSERT_GT(fd, 0);
  // Two failures, after ten bytes. The first write takes 6 and leaves 4, the second gets those 4,
  // the third finds none left and returns an error. The first write fits whole and so uses up no
  // failure.
  sim::InjectFault(sim::Injected::ShortWrite, 2, 10);
  EXPECT_EQ(sceIoWrite(fd, "abcdef", 6), 6);
  EXPECT_EQ(sceIoWrite(fd, "ghijkl", 6), 4);                     // first short write
  EXPECT_LT(sceIoWrite(fd, "mn", 2), 0);                          // second: nothing fits
  EXPECT_EQ(sceIoWrite(fd, "op", 2), 2);                          // asked-for failures used up
  EXPECT_EQ(sceIoClose(fd), 0);
  EXPECT_EQ(ReadFile("capture1.bin"), "abcdefghijop");
}

// The room counts what files grow by: writing over bytes a file holds takes
// none, cutting a file back or removing it gives its bytes back.
TEST_F(InjectedFaultTest, AFullStickTakesOnlyWhatFilesGrowBy) {
  sim::SetStickRoom(8);
  int fd = sceIoOpen("ms0:/a.txt", PSP_O_WRONLY | PSP_O_CREAT, 0777);
  ASSERT_GT(fd, 0);
  EXPECT_EQ(sceIoWrite(fd, "abcdef", 6), 6);
  EXPECT_EQ(sceIoLseek(fd, 0, PSP_SEEK_SET), 0);
  EXPECT_EQ(sceIoWrite(fd, "ABCDEFGH", 8), 8);  // six over old bytes, two new
  // The hex literal is too large for an int and so is unsigned; the cast gives the negative number
  // the call returns.
  EXPECT_EQ(sceIoWrite(fd, "x", 1), static_cast<int>(0x8001001Cu));  // full: nothing stored
  EXPECT_EQ(sceIoClose(fd), 0);
  EXPECT_EQ(sim::StickRoom(), 0);
  // Appending starts at the file's end, so all three bytes would be growth and none fits.
  fd = sceIoOpen("ms0:/a.txt", PSP_O_WRONLY | PSP_O_APPEND, 0777);
  EXPECT_EQ(sceIoWrite(fd, "xyz", 3), static_cast<int>(0x8001001Cu));
  EXPECT_EQ(sceIoClose(fd), 0);
  // Cutting the file to nothing at the open already gives its eight bytes back, before anything is
  // written.
  fd = sceIoOpen("ms0:/a.txt", PSP_O_WRONLY | PSP_O_TRUNC, 0777);
  EXPECT_EQ(sim::StickRoom(), 8);
  EXPECT_EQ(sceIoWrite(fd, "0123456789", 10), 8);
  EXPECT_EQ(sceIoClose(fd), 0);
  EXPECT_EQ(ReadFile("a.txt"), "01234567");
  EXPECT_EQ(sceIoRemove("ms0:/a.txt"), 0);
  EXPECT_EQ(sim::StickRoom(), 8);
  // Only the sign is checked, not the -5. A boot leaves the room negative too, as the last test
  // shows.
  sim::SetStickRoom(-5);
  EXPECT_LT(sim::StickRoom(), 0);
}

TEST_F(InjectedFaultTest, AWriteProtectedStickIsReadButNotWritten) {
  MakeFile("a.txt", "kept");
  sim::SetStickWriteProtected(true);
  const int readOnly = sim::kReadOnlyStickError;
  EXPECT_EQ(sceIoOpen("ms0:/a.txt", PSP_O_WRONLY | PSP_O_APPEND, 0777), readOnly);
  EXPECT_EQ(sceIoOpen("ms0:/b.txt", PSP_O_WRONLY | PSP_O_CREAT, 0777), readOnly);
  EXPECT_EQ(sceIoRemove("ms0:/a.txt"), readOnly);
  EXPECT_EQ(sceIoMkdir("ms0:/folder", 0777), readOnly);
  // Opening for reading must still work under protection, and the old content must still be there
  // to read.
  const int fd = sceIoOpen("ms0:/a.txt", PSP_O_RDONLY, 0777);
  ASSERT_GT(fd, 0);
  char bytes[4];
  EXPECT_EQ(sceIoRead(fd, bytes, 4), 4);
  EXPECT_EQ(sceIoClose(fd), 0);
  sim::SetStickWriteProtected(false);
  EXPECT_EQ(OpenForWriting(), 0);
}

TEST_F(InjectedFaultTest, BootClearsPendingFaults) {
  // Five failures are far more than the single open below could use up, so that open succeeds only
  // if the boot dropped them.
  sim::InjectFault(sim::Injected::FileOpen, 5);
  sim::SetStickRoom(0);
  sim::SetStickWriteProtected(true);
  sim::BootOptions options;
  options.memoryStick = stick.c_str();
  ASSERT_TRUE(sim::Boot(options));
  EXPECT_EQ(OpenForWriting(), 0);
  // OpenForWriting stores no bytes and would pass on a full stick, so the room is checked by
  // itself.
  EXPECT_LT(sim::StickRoom(), 0);
}

}  // namespace
