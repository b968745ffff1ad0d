// The headless files and drives: system paths map onto host folders.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "toolkit_drives.h"
#include "toolkit_files.h"
#include "toolkit_headless.h"

namespace {

// Backs the drive and file calls with the host's stdio and POSIX functions, so the installer's
// file code runs against ordinary folders. Paths pass through HostPath first, and an empty result
// means there is nothing to reach. The drives, write limit and box counter live in the shared
// headless world, while lastError carries a failure's reason to LastErrorText.
constexpr uint32_t kDriveNoRootDir = 1;
constexpr uint32_t kFileAttributeArchive = 0x20;

int lastError;  // errno of the last failing call

// Returns false so that "succeeded || Failed(errno)" records the error only when the call failed.
bool Failed(int error) {
  lastError = error;
  return false;
}

bool IsDrivePath(const std::string& path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }

const HeadlessDrive* DriveOf(const std::string& path) {
  if (!IsDrivePath(path)) return nullptr;
  for (const HeadlessDrive& drive : headless.drives) {
    // Setting bit 0x20 ignores the case of ASCII letters: 'E' (0x45) and 'e' (0x65) both give
    // 0x65.
    if ((drive.letter | 0x20) == (path[0] | 0x20)) return &drive;
  }
  return nullptr;
}

FILE* FileOf(FileStream& stream) { return static_cast<FILE*>(stream.handle); }

}  // namespace

// With E: held in /tmp/psp, "E:\dh\kd" becomes "/tmp/psp/dh/kd". Paths without a drive prefix come
// back unchanged, so host paths such as executablePath work too.
std::string HostPath(const std::string& path) {
  if (!IsDrivePath(path)) return path;
  const HeadlessDrive* drive = DriveOf(path);
  if (drive == nullptr || drive->folder.empty()) return "";
  std::string host = drive->folder + "/" + path.substr(3);
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
}

uint32_t LogicalDriveStrings(uint32_t bufferLength, char* buffer) {
  std::string list;
  for (const HeadlessDrive& drive : headless.drives) {
    list += drive.letter;
    list += ":\\";
    list += '\0';
  }
  // One drive makes a list of 4 bytes and needs a buffer of 5; if it is smaller, 5 is returned and
  // the buffer stays untouched. The extra byte is the final zero that c_str supplies.
  if (list.size() + 1 > bufferLength) return static_cast<uint32_t>(list.size() + 1);
  std::memcpy(buffer, list.c_str(), list.size() + 1);
  return static_cast<uint32_t>(list.size());
}

uint32_t DriveType(const std::string& root) {
  const HeadlessDrive* drive = DriveOf(root);
  // Only a bare root such as "E:\" has a type; a longer path counts as no root.
  return drive != nullptr && root.size() == 3 ? drive->type : kDriveNoRootDir;
}

void FailCriticalErrorsQuietly() { headless.criticalErrorsQuiet = true; }

uint32_t FileAttributes(const std::string& path) {
  const HeadlessDrive* drive = DriveOf(path);
  // Each query of a drive without a medium counts one box until errors are made quiet, including
  // queries made through FileExists.
  if (drive != nullptr && drive->folder.empty() && !headless.criticalErrorsQuiet) headless.criticalErrorBoxes++;
  struct stat status;
  std::string host = HostPath(path);
  if (host.empty() || stat(host.c_str(), &status) != 0) return kInvalidFileAttributes;
  return S_ISDIR(status.st_mode) ? kFileAttributeDirectory : kFileAttributeArchive;
}

std::string OwnExecutablePath() { return headless.executablePath; }

bool OpenFileStream(FileStream& stream, const std::string& path, FileMode mode) {
  std::string host = HostPath(path);
  if (host.empty()) return Failed(ENOENT);
  struct stat status;
  // fopen may succeed on a folder opened for reading, so folders are refused here.
  if (mode == FileMode::kReadDenyWrite && stat(host.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    return Failed(EISDIR);
  }
  FILE* file = std::fopen(host.c_str(), mode == FileMode::kCreate ? "wb" : "rb");
  if (file == nullptr) return Failed(errno);
  stream.handle = file;
  return true;
}

int64_t StreamSize(FileStream& stream) {
  struct stat status;
  // Sees only what has reached the host file; bytes still in the stdio buffer are not counted.
  if (fstat(fileno(FileOf(stream)), &status) == 0) return status.st_size;
  Failed(errno);
  return -1;
}

bool SeekStream(FileStream& stream, int64_t offset) {
  return fseeko(FileOf(stream), offset, SEEK_SET) == 0 || Failed(errno);
}

int64_t ReadStream(FileStream& stream, void* buffer, size_t count) {
  size_t read = std::fread(buffer, 1, count, FileOf(stream));
  // A short read at the end of the file is no error: the smaller count is returned, and the caller
  // must compare it.
  if (read == count || !std::ferror(FileOf(stream))) return static_cast<int64_t>(read);
  Failed(EIO);
  return -1;
}

// Simulates a full medium: with 100 bytes of budget left, a write of 150 puts down 100, leaves 0
// and fails with ENOSPC.
bool WriteStream(FileStream& stream, const void* data, size_t count) {
  size_t allowed = count;
  if (headless.writeBudget >= 0 && static_cast<int64_t>(count) > headless.writeBudget) {
    allowed = static_cast<size_t>(headless.writeBudget);
  }
  size_t written = std::fwrite(data, 1, allowed, FileOf(stream));
  if (headless.writeBudget >= 0) headless.writeBudget -= static_cast<int64_t>(written);
  if (written < allowed) return Failed(errno);
  return allowed == count || Failed(ENOSPC);
}

bool FlushStream(FileStream& stream) { return std::fflush(FileOf(stream)) == 0 || Failed(errno); }

void CloseFileStream(FileStream& stream) {
  if (stream.handle != nullptr) std::fclose(FileOf(stream));
  // Makes a second close do nothing.
  stream.handle = nullptr;
}

bool FileExists(const std::string& path) {
  uint32_t attributes = FileAttributes(path);
  return attributes != kInvalidFileAttributes && (attributes & kFileAttributeDirectory) == 0;
}

bool CreateFolder(const std::string& path) {
  std::string host = HostPath(path);
  if (host.empty()) return Failed(ENOENT);
  // Creates the last level only: the parent must exist, and a folder already there is a failure.
  return mkdir(host.c_str(), 0755) == 0 || Failed(errno);
}

void RemoveFile(const std::string& path) {
  std::string host = HostPath(path);
  // The result is ignored, so lastError keeps the failure that led to the clean-up.
  if (!host.empty()) std::remove(host.c_str());
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  std::string hostFrom = HostPath(from), hostTo = HostPath(to);
  if (hostFrom.empty() || hostTo.empty()) return Failed(ENOENT);
  // POSIX rename replaces an existing target in one step, but both paths must lie on the same file
  // system.
  return std::rename(hostFrom.c_str(), hostTo.c_str()) == 0 || Failed(errno);
}

std::string LastErrorText() { return std::strerror(lastError); }
