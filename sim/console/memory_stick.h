// The memory stick as a host folder: ms0:/ paths to host paths, and the
// stick's listing order.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace sim {

struct StickEntry {
  std::string name;
  bool directory;
  int64_t size;
  std::time_t modified;
};

// The host path of an ms0:/ path. Each component that exists is matched
// without regard to ASCII case (an exact match first); the rest are taken
// as written, for files and folders about to be made. 0, or a kernel error:
// "not found" for a path outside ms0:/ or one that climbs with "..", the
// host's error when a folder on the way cannot be read.
int ResolveStickPath(const char* consolePath, std::string* hostPath);

// The entries of a stick folder in listing order: "." and ".." first (not
// in the root, as on the stick's file system), then by name with ASCII
// letters compared without case, equal names in byte order. 0, or the
// kernel error of opening or reading the folder.
int ListStickFolder(const std::string& hostFolder, std::vector<StickEntry>* entries);

}  // namespace sim
