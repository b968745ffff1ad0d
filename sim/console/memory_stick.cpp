// The memory stick as a host folder (the root of ms0:/).
#include "console/memory_stick.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "console/console_internal.h"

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

// The name in hostFolder that `name` reaches, or empty when none does.
std::string MatchInFolder(const std::string& hostFolder, const std::string& name) {
  DIR* dir = opendir(hostFolder.c_str());
  if (dir == nullptr) return {};
  std::string match;
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, name.c_str()) == 0) {
      match = e->d_name;
      break;
    }
    if (strcasecmp(e->d_name, name.c_str()) == 0 && (match.empty() || ListedBefore(e->d_name, match)))
      match = e->d_name;
  }
  closedir(dir);
  return match;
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

bool ResolveStickPath(const char* consolePath, std::string* hostPath) {
  if (consolePath == nullptr || strncasecmp(consolePath, "ms0:", 4) != 0) return false;
  const char* p = consolePath + 4;
  if (*p != '/' && *p != '\0') return false;
  std::string path = gRoot;
  bool matching = true;  // every component so far exists, so the next one may be matched
  while (*p != '\0') {
    while (*p == '/') ++p;
    const char* end = std::strchr(p, '/');
    if (end == nullptr) end = p + std::strlen(p);
    std::string part(p, end);
    p = end;
    if (part.empty() || part == ".") continue;
    if (part == "..") return false;
    if (matching) {
      std::string match = MatchInFolder(path, part);
      matching = !match.empty();
      if (matching) part = match;
    }
    path += '/';
    path += part;
  }
  *hostPath = path;
  return true;
}

bool ListStickFolder(const std::string& hostFolder, std::vector<StickEntry>* entries) {
  DIR* dir = opendir(hostFolder.c_str());
  if (dir == nullptr) return false;
  std::vector<StickEntry> found;
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    found.push_back(EntryFor(hostFolder + "/" + e->d_name, e->d_name));
  }
  closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const StickEntry& a, const StickEntry& b) { return ListedBefore(a.name, b.name); });
  entries->clear();
  if (hostFolder != gRoot) {
    entries->push_back(StickEntry{".", true, 0, 0});
    entries->push_back(StickEntry{"..", true, 0, 0});
  }
  entries->insert(entries->end(), found.begin(), found.end());
  return true;
}

bool HostPath(const char* consolePath, char* hostPath, int hostPathSize) {
  std::string path;
  if (!ResolveStickPath(consolePath, &path) || hostPathSize <= 0) return false;
  if (path.size() >= static_cast<size_t>(hostPathSize)) return false;
  std::memcpy(hostPath, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace sim
