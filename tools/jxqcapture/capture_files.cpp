/*
 * Turns the files and folders of a command line into read-only views of their bytes.
 * ResolveCapturePaths runs first and settles which files are used, in which order and that there
 * are at most kMaxCaptures. MapCaptures then maps that list in the same order, so a path's
 * position decides its capture number; it doesn't count the paths again and relies on that limit.
 */
#include "capture_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace jxqcapture {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The capture number of a file name ("Capture3.BIN" is 3), or 0.
int CaptureNumber(const std::string& name) {
  // The whole name is compared with each name built from a number, so "capture03.bin" and
  // "capture11.bin" both give 0.
  const std::string lower = Lower(name);
  for (int k = 1; k <= kMaxCaptures; ++k) {
    if (lower == "capture" + std::to_string(k) + ".bin") return k;
  }
  return 0;
}

bool AddFolder(const std::string& folder, std::vector<std::string>* paths, std::string* error) {
  // A folder lists its entries in no set order; the map sorts them by number, so capture10.bin
  // comes after capture2.bin.
  std::map<int, std::string> found;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const int k = CaptureNumber(entry.path().filename().string());
    if (k != 0 && entry.is_regular_file(ec)) found[k] = entry.path().string();
  }
  if (ec) {
    *error = "cannot list the folder " + folder + ": " + ec.message();
    return false;
  }
  if (found.count(1) == 0) {
    *error = "the folder " + folder + " holds no capture1.bin";
    return false;
  }
  int k = 1;
  for (; found.count(k) != 0; ++k) paths->push_back(found[k]);
  // With captures 1, 2 and 5 the loop stops at k = 3, and 5 > 3 shows the gap. With only 1 and 2
  // it also stops at 3, but the highest is 2, so the folder is accepted.
  if (!found.empty() && found.rbegin()->first > k) {
    *error = "the folder " + folder + " has capture" + std::to_string(found.rbegin()->first) +
             ".bin but no capture" + std::to_string(k) + ".bin; name the files to use";
    return false;
  }
  return true;
}

bool MapEach(const std::vector<std::string>& paths, CaptureSet* captures, std::string* error) {
  for (const std::string& path : paths) {
    // Non-blocking, should the path have turned into a pipe since it was
    // looked at.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
      *error = "cannot open " + path + ": " + std::strerror(errno);
      return false;
    }
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
      *error = path + " is not a regular file";
      close(file);
      return false;
    }
    // The mapping below spans kCaptureSize bytes whatever the file holds, and touching pages
    // beyond a shorter file's end would raise SIGBUS.
    if (static_cast<uint64_t>(info.st_size) != kCaptureSize) {
      *error = path + " holds " + std::to_string(info.st_size) +
               " bytes; a capture of user memory holds exactly 29360128 (0x1C00000)";
      close(file);
      return false;
    }
    void* view = mmap(nullptr, kCaptureSize, PROT_READ, MAP_SHARED, file, 0);
    close(file);  // the mapping keeps the file
    if (view == MAP_FAILED) {
      *error = "cannot map " + path + ": " + std::strerror(errno);
      return false;
    }
    // The count rises only after a mapping succeeds, so CloseCaptures finds exactly the views that
    // exist.
    captures->bytes[captures->count++] = static_cast<const uint8_t*>(view);
  }
  return true;
}

}  // namespace

bool ResolveCapturePaths(const std::vector<std::string>& arguments, std::vector<std::string>* paths,
                         std::string* error) {
  paths->clear();
  for (const std::string& argument : arguments) {
    std::error_code ec;
    // With ec given, a missing path doesn't throw but yields a status that falls through to the
    // last branch.
    const fs::file_status status = fs::status(argument, ec);
    if (fs::is_directory(status)) {
      if (!AddFolder(argument, paths, error)) return false;
    } else if (fs::is_regular_file(status)) {
      paths->push_back(argument);
    } else if (fs::exists(status)) {
      // A named pipe or a device would block the open or never end.
      *error = argument + " is not a regular file";
      return false;
    } else {
      *error = "no such capture file or folder: " + argument;
      return false;
    }
  }
  if (paths->empty()) {
    *error = "no capture given";
    return false;
  }
  // Counted after folders are expanded: two folders of six captures each make 12 and are refused.
  if (paths->size() > kMaxCaptures) {
    *error = std::to_string(paths->size()) + " captures given; the console takes at most 10";
    return false;
  }
  return true;
}

bool MapCaptures(const std::vector<std::string>& paths, CaptureSet* captures, std::string* error) {
  // Set before any mapping, because CloseCaptures passes it to munmap when a later file fails.
  captures->size = kCaptureSize;
  if (MapEach(paths, captures, error)) return true;
  CloseCaptures(captures);
  return false;
}

// Resetting the count makes a second call do nothing and lets the set be filled again from
// bytes[0].
void CloseCaptures(CaptureSet* captures) {
  for (int k = 0; k < captures->count; ++k) munmap(const_cast<uint8_t*>(captures->bytes[k]), captures->size);
  captures->count = 0;
}

}  // namespace jxqcapture
