// IoFileMgrForKernel: files and folders on the memory stick (a host folder,
// see memory_stick.h). Descriptors are small positive numbers into one
// table of open files and open folder listings.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "console/console_internal.h"
#include "console/memory_stick.h"
#include "core/kernel.h"

namespace sim {
namespace {

constexpr int kMaxDescriptors = 32;
constexpr int kFirstDescriptor = 3;  // as on the console, past the three standard streams
// The two access modes are separate bits here, unlike the host's, where O_RDONLY is 0. Both bits
// together mean read and write, and neither means no access at all.
constexpr int kAccessMask = PSP_O_RDONLY | PSP_O_WRONLY;
constexpr int kHostFileMode = 0666;  // stick files carry no execute bit
// Every stick entry is readable, writable and executable by all.
constexpr int32_t kStatPermissions = 0777;
constexpr uint32_t kAttrPermissions = 0x0007;

// One slot of the table. Kind decides which fields count: a File owns hostFd until FreeDescriptor
// closes it, while a Folder holds -1 there and works from its listing alone.
struct Descriptor {
  // Free has to stay the first enumerator: the table is static and starts zeroed, which makes each
  // slot free without any set-up.
  enum Kind { Free, File, Folder } kind;
  int hostFd;                       // File
  bool append;                      // File: every write goes to its end
  std::vector<StickEntry> listing;  // Folder
  size_t next;                      // Folder: the next entry to read
};
Descriptor gDescriptors[kMaxDescriptors];

// Takes the lowest free slot, so a closed number is soon handed out again. With 32 slots the
// numbers run from 3 to 34. When the table is full the host descriptor is not taken over, and the
// caller still has to close it.
int NewDescriptor(Descriptor::Kind kind, int hostFd) {
  for (int i = 0; i < kMaxDescriptors; ++i) {
    Descriptor& d = gDescriptors[i];
    if (d.kind != Descriptor::Free) continue;
    d.kind = kind;
    d.hostFd = hostFd;
    d.append = false;
    d.listing.clear();
    d.next = 0;
    return kFirstDescriptor + i;
  }
  return kErrorTooManyFiles;
}

// Turns a number back into its slot, 5 into index 2 for example. The kind must match too, so a
// folder's number given to sceIoRead, or a file's given to sceIoDread, is refused like a closed
// one.
Descriptor* FindDescriptor(int fd, Descriptor::Kind kind) {
  int i = fd - kFirstDescriptor;
  if (i < 0 || i >= kMaxDescriptors || gDescriptors[i].kind != kind) return nullptr;
  return &gDescriptors[i];
}

void FreeDescriptor(Descriptor* d) {
  // A folder has no host descriptor to close.
  if (d->kind == Descriptor::File) close(d->hostFd);
  d->kind = Descriptor::Free;
  d->listing.clear();
}

int HostOpenFlags(int flags) {
  int host = 0;
  switch (flags & kAccessMask) {
    case PSP_O_RDONLY: host = O_RDONLY; break;
    case PSP_O_WRONLY: host = O_WRONLY; break;
    // Both bits set. Flags with neither bit would also land here, so sceIoOpen rejects them before
    // it calls this.
    default: host = O_RDWR; break;
  }
  if (flags & PSP_O_APPEND) host |= O_APPEND;
  if (flags & PSP_O_CREAT) host |= O_CREAT;
  if (flags & PSP_O_TRUNC) host |= O_TRUNC;
  return host | O_CLOEXEC;
}

// The date is in UTC, whatever the host's time zone. The host counts years from 1900 and months
// from 0, so time 0 becomes year 1970, month 1, day 1.
ScePspDateTime ConsoleDate(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  ScePspDateTime d{};
  d.year = static_cast<uint16_t>(tm.tm_year + 1900);
  d.month = static_cast<uint16_t>(tm.tm_mon + 1);
  d.day = static_cast<uint16_t>(tm.tm_mday);
  d.hour = static_cast<uint16_t>(tm.tm_hour);
  d.minute = static_cast<uint16_t>(tm.tm_min);
  d.second = static_cast<uint16_t>(tm.tm_sec);
  return d;
}

void FillEntry(const StickEntry& e, SceIoDirent* entry) {
  SceIoStat& st = entry->d_stat;
  std::memset(&st, 0, sizeof st);
  st.st_mode = (e.directory ? FIO_S_IFDIR : FIO_S_IFREG) | kStatPermissions;
  st.st_attr = (e.directory ? FIO_SO_IFDIR : FIO_SO_IFREG) | kAttrPermissions;
  st.st_size = e.size;
  st.st_ctime = st.st_atime = st.st_mtime = ConsoleDate(e.modified);
  std::memset(entry->d_name, 0, sizeof entry->d_name);
  // At most one byte less than the field is copied, so the zeroes just written always leave a
  // terminator; a longer name is cut.
  std::memcpy(entry->d_name, e.name.c_str(), std::min(e.name.size(), sizeof entry->d_name - 1));
}

// Bytes of the host file, 0 when there is none.
int64_t HostFileSize(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

// What the stick's room lets this write store.
uint32_t RoomForWrite(const Descriptor& d, uint32_t size) {
  struct stat st;
  if (fstat(d.hostFd, &st) != 0) return size;
  // An append goes to the end of the file wherever the offset stands: for a 100-byte file just
  // opened, the position is 100, not 0.
  const off_t position = d.append ? st.st_size : lseek(d.hostFd, 0, SEEK_CUR);
  return StickRoomAllowance(position, st.st_size, size);
}

// Opening for reading and writing counts as well, since it contains the write bit. So does
// PSP_O_CREAT on a file that already exists.
bool ChangesTheStick(int flags) { return (flags & (PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC)) != 0; }

}  // namespace

// Numbers handed out earlier are refused afterwards, until a new open reuses their slot.
void CloseAllFiles() {
  for (Descriptor& d : gDescriptors)
    if (d.kind != Descriptor::Free) FreeDescriptor(&d);
}

}  // namespace sim

using sim::Descriptor;

extern "C" int sceIoOpen(const char* path, int flags, int /*mode*/) {
  sim::CheckTurn("sceIoOpen");
  if (sim::TakeInjectedFault(sim::Injected::FileOpen)) return sim::kInjectedError;
  std::string host;
  if (int error = sim::ResolveStickPath(path, &host); error != 0) return error;
  if ((flags & sim::kAccessMask) == 0) return sim::IoError(EINVAL);
  if (sim::StickWriteProtected() && sim::ChangesTheStick(flags)) return sim::kReadOnlyStickError;
  // The length has to be taken before open, which truncates the file and so loses it.
  const int64_t cutBack = flags & PSP_O_TRUNC ? sim::HostFileSize(host) : 0;
  int fd = open(host.c_str(), sim::HostOpenFlags(flags), sim::kHostFileMode);
  if (fd < 0) return sim::IoError(errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {  // folders are opened with sceIoDopen
    close(fd);
    return sim::IoError(EISDIR);
  }
  // The old contents are gone by now, so their room is returned even if the table turns out to be
  // full below.
  sim::GiveBackStickRoom(cutBack);
  int descriptor = sim::NewDescriptor(Descriptor::File, fd);
  if (descriptor < 0) {
    close(fd);
    return descriptor;
  }
  sim::FindDescriptor(descriptor, Descriptor::File)->append = (flags & PSP_O_APPEND) != 0;
  return descriptor;
}

// Reads on until size bytes are in or the file ends, so host reads that come up short do not show.
// At the end of the file the result is 0.
extern "C" int sceIoRead(int fd, void* data, uint32_t size) {
  sim::CheckTurn("sceIoRead");
  Descriptor* d = sim::FindDescriptor(fd, Descriptor::File);
  if (d == nullptr) return sim::kErrorBadDescriptor;
  uint32_t done = 0;
  while (done < size) {
    ssize_t n = read(d->hostFd, static_cast<uint8_t*>(data) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes already read are reported in preference to the error; only a failure before the first
    // byte returns an error code.
    if (n < 0) return done > 0 ? static_cast<int>(done) : sim::IoError(errno);
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  return static_cast<int>(done);
}

// A write the stick cannot take whole stores what fits and returns that
// count; one that stores nothing reports a full stick.
extern "C" int sceIoWrite(int fd, const void* data, uint32_t size) {
  sim::CheckTurn("sceIoWrite");
  Descriptor* d = sim::FindDescriptor(fd, Descriptor::File);
  if (d == nullptr) return sim::kErrorBadDescriptor;
  // Two limits apply in turn: WriteAllowance may lower the size, then the stick's room may lower
  // it further. If 0x1000000 of a capture's 0x1C00000 bytes are allowed and written, that count is
  // returned, and WriteCapture sees the mismatch and fails.
  uint32_t allowed = sim::RoomForWrite(*d, sim::WriteAllowance(size));
  uint32_t done = 0;
  while (done < allowed) {
    ssize_t n = write(d->hostFd, static_cast<const uint8_t*>(data) + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? static_cast<int>(done) : sim::IoError(errno);
    done += static_cast<uint32_t>(n);
  }
  // A write of size 0 is no error and returns 0.
  if (done == 0 && size > 0) return sim::IoError(ENOSPC);
  return static_cast<int>(done);
}

extern "C" int64_t sceIoLseek(int fd, int64_t offset, int whence) {
  sim::CheckTurn("sceIoLseek");
  Descriptor* d = sim::FindDescriptor(fd, Descriptor::File);
  if (d == nullptr) return sim::kErrorBadDescriptor;
  // Each origin is mapped by name, and anything else becomes -1 and is refused before the host
  // sees it.
  int hostWhence = whence == PSP_SEEK_SET ? SEEK_SET : whence == PSP_SEEK_CUR ? SEEK_CUR : whence == PSP_SEEK_END ? SEEK_END : -1;
  if (hostWhence < 0) return sim::IoError(EINVAL);
  off_t position = lseek(d->hostFd, static_cast<off_t>(offset), hostWhence);
  if (position < 0) return sim::IoError(errno);
  return static_cast<int64_t>(position);
}

extern "C" int sceIoClose(int fd) {
  sim::CheckTurn("sceIoClose");
  Descriptor* d = sim::FindDescriptor(fd, Descriptor::File);
  if (d == nullptr) return sim::kErrorBadDescriptor;
  sim::FreeDescriptor(d);
  return 0;
}

extern "C" int sceIoDopen(const char* path) {
  sim::CheckTurn("sceIoDopen");
  if (sim::TakeInjectedFault(sim::Injected::FileOpen)) return sim::kInjectedError;
  std::string host;
  std::vector<sim::StickEntry> listing;
  if (int error = sim::ResolveStickPath(path, &host); error != 0) return error;
  // The whole folder is listed now, so files added or removed later do not change what sceIoDread
  // returns for this descriptor.
  if (int error = sim::ListStickFolder(host, &listing); error != 0) return error;
  int descriptor = sim::NewDescriptor(Descriptor::Folder, -1);
  if (descriptor > 0) sim::FindDescriptor(descriptor, Descriptor::Folder)->listing = std::move(listing);
  return descriptor;
}

// Returns 1 for each entry delivered and 0 once the listing is used up, however often it is called
// again. Callers loop while the result is positive.
extern "C" int sceIoDread(int fd, SceIoDirent* entry) {
  sim::CheckTurn("sceIoDread");
  Descriptor* d = sim::FindDescriptor(fd, Descriptor::Folder);
  if (d == nullptr) return sim::kErrorBadDescriptor;
  // Tested before next moves on, so a refused call skips no entry.
  if (entry == nullptr) return sim::IoError(EFAULT);
  if (d->next == d->listing.size()) return 0;
  sim::FillEntry(d->listing[d->next++], entry);
  return 1;
}

extern "C" int sceIoDclose(int fd) {
  sim::CheckTurn("sceIoDclose");
  Descriptor* d = sim::FindDescriptor(fd, Descriptor::Folder);
  if (d == nullptr) return sim::kErrorBadDescriptor;
  sim::FreeDescriptor(d);
  return 0;
}

// Write protection is tested before the path, so on a protected stick even a bad path gives the
// read-only error; sceIoRemove tests them the other way round.
extern "C" int sceIoMkdir(const char* path, int /*mode*/) {
  sim::CheckTurn("sceIoMkdir");
  if (sim::TakeInjectedFault(sim::Injected::Mkdir)) return sim::kInjectedError;
  if (sim::StickWriteProtected()) return sim::kReadOnlyStickError;
  std::string host;
  if (int error = sim::ResolveStickPath(path, &host); error != 0) return error;
  if (mkdir(host.c_str(), 0777) != 0) return sim::IoError(errno);
  return 0;
}

extern "C" int sceIoRemove(const char* path) {
  sim::CheckTurn("sceIoRemove");
  std::string host;
  if (int error = sim::ResolveStickPath(path, &host); error != 0) return error;
  if (sim::StickWriteProtected()) return sim::kReadOnlyStickError;
  // Measured while the file still exists, and given back only once unlink has succeeded.
  const int64_t size = sim::HostFileSize(host);
  if (unlink(host.c_str()) != 0) return sim::IoError(errno);
  sim::GiveBackStickRoom(size);
  return 0;
}
