// File streams, folders and the file tests of the installer's toolkit.
// Paths are UTF-8 text in the system's form ("E:\dh\kd"). Every call
// returns false (or 0) on failure and leaves the reason for LastErrorText.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct FileStream {
  void* handle;  // the backend's open file; null when closed
};

enum class FileMode : uint8_t {
  kReadDenyWrite,  // read; other writers are refused while open
  kCreate,         // write; replaces an existing file
};

bool OpenFileStream(FileStream& stream, const std::string& path, FileMode mode);
int64_t StreamSize(FileStream& stream);  // -1 on failure
bool SeekStream(FileStream& stream, int64_t offset);
// Reads up to count bytes; returns how many were read, -1 on failure.
int64_t ReadStream(FileStream& stream, void* buffer, size_t count);
bool WriteStream(FileStream& stream, const void* data, size_t count);
// Pushes written bytes to the medium, so a rename that follows publishes
// a complete file.
bool FlushStream(FileStream& stream);
void CloseFileStream(FileStream& stream);  // leaves LastErrorText as it was

bool FileExists(const std::string& path);  // an existing file, not a folder
bool CreateFolder(const std::string& path);
// Removes a file. Meant for cleaning up after a failure, so it leaves
// LastErrorText telling that failure.
void RemoveFile(const std::string& path);
// Renames from over to in one step, replacing to.
bool ReplaceFileWith(const std::string& from, const std::string& to);

// The system's text for the last failure of the calls above.
std::string LastErrorText();
