// The memory stick as a host folder (the root of ms0:/).
#include "console/memory_stick.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/console_internal.h"

// Without 64-bit file offsets a 32-bit host's readdir fails with EOVERFLOW
// on any entry whose inode number or position passes 2^32.
static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8, "the simulator is built with _FILE_OFFSET_BITS=64");

namespace sim {
namespace {

std::string gRoot;  // host folder that is ms0:/, without a trailing slash

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Listing order: case-insensitive name, then bytes.
bool ListedBefore(const std::string& a, const std::string& b) {
  int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

// The names in hostFolder, "." and ".." left out: 0, or the kernel error of
// the failed open or read. A failed read is not the end of the folder: taken
// as one, it would hide every file after it.
int FolderNames(const std::string& hostFolder, std::vector<std::string>* names) {
  if (TakeInjectedFault(Injected::FolderRead)) return kInjectedError;
  DIR* dir = opendir(hostFolder.c_str());
  if (dir == nullptr) return IoError(errno);
  names->clear();
  for (;;) {
    errno = 0;
    const dirent* e = readdir(dir);
    if (e == nullptr) break;
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names->push_back(e->d_name);
  }
  const int readError = errno;
  closedir(dir);
  return readError == 0 ? 0 : IoError(readError);
}

// The name in hostFolder that `name` reaches (empty when none does): 0, or
// the kernel error of reading the folder.
int MatchInFolder(const std::string& hostFolder, const std::string& name, std::string* match) {
  std::vector<std::string> names;
  match->clear();
  if (int error = FolderNames(hostFolder, &names); error != 0) return error;
  for (const std::string& candidate : names) {
    if (candidate == name) {
      *match = candidate;
      break;
    }
    if (strcasecmp(candidate.c_str(), name.c_str()) == 0 && (match->empty() || ListedBefore(candidate, *match)))
      *match = candidate;
  }
  return 0;
}

StickEntry EntryFor(const std::string& hostPath, const std::string& name) {
  StickEntry entry{name, false, 0, 0};
  struct stat st;
  if (stat(hostPath.c_str(), &st) == 0) {
    entry.directory = S_ISDIR(st.st_mode);
    entry.size = entry.directory ? 0 : static_cast<int64_t>(st.st_size);
    entry.modified = st.st_mtim.tv_sec;  // not st_mtime: kernel.h undefines that macro
  }
  return entry;
}

}  // namespace

bool ResetMemoryStick(const char* hostRoot) {
  if (hostRoot == nullptr || !IsFolder(hostRoot)) return false;
  gRoot = hostRoot;
  while (gRoot.size() > 1 && gRoot.back() == '/') gRoot.pop_back();
  return true;
}

int ResolveStickPath(const char* consolePath, std::string* hostPath) {
  if (consolePath == nullptr || strncasecmp(consolePath, "ms0:", 4) != 0) return IoError(ENOENT);
  const char* p = consolePath + 4;
  if (*p != '/' && *p != '\0') return IoError(ENOENT);
  std::string path = gRoot;
  bool matching = true;  // every component so far exists, so the next one may be matched
  while (*p != '\0') {
    while (*p == '/') ++p;
    const char* end = std::strchr(p, '/');
    if (end == nullptr) end = p + std::strlen(p);
    std::string part(p, end);
    p = end;
    if (part.empty() || part == ".") continue;
    if (part == "..") return IoError(ENOENT);
    if (matching) {
      std::string match;
      if (int error = MatchInFolder(path, part, &match); error != 0) return error;
      matching = !match.empty();
      if (matching) part = match;
    }
    path += '/';
    path += part;
  }
  *hostPath = path;
  return 0;
}

int ListStickFolder(const std::string& hostFolder, std::vector<StickEntry>* entries) {
  std::vector<std::string> names;
  if (int error = FolderNames(hostFolder, &names); error != 0) return error;
  std::vector<StickEntry> found;
  for (const std::string& name : names) found.push_back(EntryFor(hostFolder + "/" + name, name));
  std::sort(found.begin(), found.end(),
            [](const StickEntry& a, const StickEntry& b) { return ListedBefore(a.name, b.name); });
  entries->clear();
  if (hostFolder != gRoot) {
    entries->push_back(StickEntry{".", true, 0, 0});
    entries->push_back(StickEntry{"..", true, 0, 0});
  }
  entries->insert(entries->end(), found.begin(), found.end());
  return 0;
}

bool HostPath(const char* consolePath, char* hostPath, int hostPathSize) {
  std::string path;
  if (ResolveStickPath(consolePath, &path) != 0 || hostPathSize <= 0) return false;
  if (path.size() >= static_cast<size_t>(hostPathSize)) return false;
  std::memcpy(hostPath, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace sim
