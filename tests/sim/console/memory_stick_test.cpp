// The memory stick as a host folder: ms0:/ paths with names matched
// without regard to case, the listing order, and the file calls.
#include <string>
#include <vector>

#include "console_fixture.h"
#include "core/kernel.h"

namespace {

using MemoryStickTest = ConsoleTest;

// Failures come back as marker strings, so a comparison with the expected text fails and shows
// which step went wrong. At most 64 bytes are read, so the test files must stay shorter than that
// to be compared whole.
std::string ReadWhole(const char* path) {
  int fd = sceIoOpen(path, PSP_O_RDONLY, 0777);
  if (fd <= 0) return "<open failed>";
  char buffer[64];
  int n = sceIoRead(fd, buffer, sizeof buffer);
  sceIoClose(fd);
  // The buffer has no terminating zero, so the length comes from the read's result.
  return n >= 0 ? std::string(buffer, static_cast<size_t>(n)) : "<read failed>";
}

// A folder is marked in two places, the attribute and the mode. They are kept apart so that a
// listing which sets only one of them does not compare equal.
struct Listed {
  std::string name;
  bool directoryBit;
  bool directoryMode;
  int64_t size;
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> List(const char* path) {
  std::vector<Listed> listed;
  int fd = sceIoDopen(path);
  EXPECT_GT(fd, 0) << path;
  // The failure is already recorded; returning an empty list keeps the loop from reading a bad
  // descriptor.
  if (fd <= 0) return listed;
  SceIoDirent entry;
  // Stops at 0, the end, and also at a negative error.
  while (sceIoDread(fd, &entry) > 0)
    listed.push_back({entry.d_name, (entry.d_stat.st_attr & FIO_SO_IFDIR) != 0,
                      (entry.d_stat.st_mode & FIO_S_IFDIR) != 0, entry.d_stat.st_size});
  EXPECT_EQ(sceIoDread(fd, &entry), 0) << "the end stays the end";
  EXPECT_EQ(sceIoDclose(fd), 0);
  return listed;
}

TEST_F(MemoryStickTest, MixedCaseSpellingsReachTheSameHostFile) {
  MakeFile("cheats/jxq/Cheats.txt", "x = 1;");
  const std::string host = (stick / "cheats/jxq/Cheats.txt").string();
  for (const char* path : {"ms0:/cheats/jxq/cheats.txt", "ms0:/CHEATS/JXQ/CHEATS.TXT", "MS0:/Cheats/jXq/cHeAtS.tXt",
                           "ms0://cheats//jxq/./Cheats.txt"}) {
    EXPECT_EQ(ReadWhole(path), "x = 1;") << path;
    char resolved[4096];
    ASSERT_TRUE(sim::HostPath(path, resolved, sizeof resolved)) << path;
    // The resolved path must carry the spelling found on the host, not the one asked for.
    EXPECT_EQ(resolved, host) << path;
  }
  // Opens for writing by another spelling: the six old bytes must be replaced in the existing
  // file, leaving just "y".
  int fd = sceIoOpen("ms0:/Cheats/JXQ/CHEATS.TXT", 0x602, 0777);
  ASSERT_GT(fd, 0);
  EXPECT_EQ(sceIoWrite(fd, "y", 1), 1);
  EXPECT_EQ(sceIoClose(fd), 0);
  EXPECT_EQ(ReadFile("cheats/jxq/Cheats.txt"), "y");
  // The three entries are ".", ".." and the one file.
  EXPECT_EQ(List("ms0:/cheats/jxq").size(), 3u) << "no second file beside the first";
}

// Both names must exist side by side, so this needs a host file system that tells case apart;
// elsewhere the second MakeFile would overwrite the first.
TEST_F(MemoryStickTest, ExactSpellingWinsOverAnotherCase) {
  MakeFile("A.txt", "upper");
  MakeFile("a.txt", "lower");
  EXPECT_EQ(ReadWhole("ms0:/a.txt"), "lower");
  EXPECT_EQ(ReadWhole("ms0:/A.txt"), "upper");
  EXPECT_EQ(ReadWhole("ms0:/A.TXT"), "upper") << "else the first in listing order";
}

// Names compare character by character with case folded to lower: "10.txt" precedes "9.txt"
// because '1' is below '9', and "C" follows "b.txt". "_under" comes before "a.TXT" because '_'
// (0x5F) lies below 'a' (0x61); folding to upper case would put it after the letters.
TEST_F(MemoryStickTest, FoldersListInTheDocumentedOrder) {
  for (const char* name : {"b.txt", "a.TXT", "C", "_under", "10.txt", "9.txt"}) MakeFile(std::string("cheats/") + name, "12345");
  std::filesystem::create_directories(stick / "cheats" / "Sub");
  const std::vector<Listed> expected = {
      {".", true, true, 0},         {"..", true, true, 0},      {"10.txt", false, false, 5}, {"9.txt", false, false, 5},
      {"_under", false, false, 5}, {"a.TXT", false, false, 5}, {"b.txt", false, false, 5},  {"C", false, false, 5},
      {"Sub", true, true, 0},
  };
  EXPECT_EQ(List("ms0:/cheats/"), expected);
  EXPECT_EQ(List("ms0:/CHEATS"), expected);
  EXPECT_EQ(List("ms0:/"), (std::vector<Listed>{{"cheats", true, true, 0}})) << "the root has no . and ..";
}

// A folder whose reading fails (as a 32-bit host's does without large-file
// support) is an error, never an empty folder or a missing name.
TEST_F(MemoryStickTest, AFolderThatCannotBeReadIsAnErrorNotAnEmptyFolder) {
  MakeFile("cheats/jxq/cheats.txt", "text");
  for (const char* path : {"ms0:/cheats/jxq/cheats.txt", "ms0:/CHEATS/JXQ/CHEATS.TXT"}) {
    sim::InjectFault(sim::Injected::FolderRead, 1);
    // Finding the name needs a folder read even when the spelling is exact, so both paths must
    // report the error. The read that follows shows that the single fault is used up and the file
    // is untouched.
    EXPECT_EQ(sceIoOpen(path, PSP_O_RDONLY, 0777), sim::kInjectedError) << path;
    EXPECT_EQ(ReadWhole(path), "text") << path;
  }
  sim::InjectFault(sim::Injected::FolderRead, 1);
  EXPECT_EQ(sceIoDopen("ms0:/"), sim::kInjectedError);
  EXPECT_EQ(List("ms0:/cheats/jxq"), (std::vector<Listed>{{".", true, true, 0}, {"..", true, true, 0}, {"cheats.txt", false, false, 4}}));
}

TEST_F(MemoryStickTest, MkdirMakesFoldersOnceAndRemoveDeletesFiles) {
  EXPECT_EQ(sceIoMkdir("ms0:/cheats", 0777), 0);
  EXPECT_LT(sceIoMkdir("ms0:/cheats", 0777), 0) << "exists already";
  // The parent is found under another case, so "jxq" must land in the existing "cheats" folder.
  EXPECT_EQ(sceIoMkdir("ms0:/CHEATS/jxq", 0777), 0);
  EXPECT_TRUE(std::filesystem::is_directory(stick / "cheats" / "jxq"));
  // Missing parents are not created along the way.
  EXPECT_LT(sceIoMkdir("ms0:/missing/jxq", 0777), 0);

  MakeFile("cheats/jxq/old.txt", "old");
  EXPECT_EQ(sceIoRemove("ms0:/Cheats/JXQ/OLD.TXT"), 0);
  EXPECT_FALSE(std::filesystem::exists(stick / "cheats" / "jxq" / "old.txt"));
  EXPECT_LT(sceIoRemove("ms0:/cheats/jxq/old.txt"), 0) << "already gone";
  EXPECT_LT(sceIoRemove("ms0:/cheats/jxq"), 0) << "folders are not files";
}

TEST_F(MemoryStickTest, WriteOpenCreatesAndTruncates) {
  // The old text is 25 bytes long, so a write of 3 bytes without truncation would leave 22 old
  // bytes behind "new".
  MakeFile("screen1.bmp", "a much longer old content");
  int fd = sceIoOpen("ms0:/screen1.bmp", PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, 0777);
  ASSERT_GT(fd, 0);
  EXPECT_EQ(sceIoWrite(fd, "new", 3), 3);
  EXPECT_LT(sceIoRead(fd, nullptr, 0) + sceIoRead(fd, const_cast<char*>("x"), 1), 1) << "written, not read";
  EXPECT_EQ(sceIoClose(fd), 0);
  EXPECT_LT(sceIoClose(fd), 0) << "closed twice";
  EXPECT_EQ(ReadFile("screen1.bmp"), "new");
  EXPECT_EQ(ReadWhole("ms0:/screen1.bmp"), "new");
}

TEST_F(MemoryStickTest, CallsFailOnWhatTheyCannotReach) {
  MakeFile("cheats/jxq/cheats.txt", "text");
  EXPECT_LT(sceIoOpen("ms0:/cheats/jxq/missing.txt", PSP_O_RDONLY, 0777), 0);
  EXPECT_LT(sceIoOpen("ms0:/cheats/jxq", PSP_O_RDONLY, 0777), 0) << "a folder is no file";
  EXPECT_LT(sceIoDopen("ms0:/cheats/jxq/cheats.txt"), 0) << "a file is no folder";
  EXPECT_LT(sceIoDopen("ms0:/cheats/missing"), 0);
  // Another device, a path whose second ".." climbs above the root after the first has cancelled
  // "cheats", a path with no slash after the colon, and ".." directly at the root.
  for (const char* outside : {"host0:/cheats/jxq/cheats.txt", "ms0:/cheats/../../etc/passwd", "ms0:cheats", "ms0:/.."})
    EXPECT_LT(sceIoOpen(outside, PSP_O_RDONLY, 0777), 0) << outside;
  char host[4096];
  // The path translation must refuse these by itself, since tests use its result directly on the
  // host.
  EXPECT_FALSE(sim::HostPath("ms0:/../outside", host, sizeof host));
  EXPECT_FALSE(sim::HostPath("flash0:/x", host, sizeof host));
  EXPECT_LT(sceIoRead(12345, host, 4), 0);
  // The unknown descriptor must be refused before the null entry is touched.
  EXPECT_LT(sceIoDread(12345, nullptr), 0);
}

}  // namespace
