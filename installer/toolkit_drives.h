// The Windows calls of the installer's toolkit that list drives and test
// paths, and the path of the running executable.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kDriveRemovable = 2;             // drive type of a removable medium
constexpr uint32_t kFileAttributeDirectory = 0x10;  // attribute bit of a folder
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

// Fills buffer with the drive roots ("C:\", "D:\", ...) each followed by a
// zero byte, plus a final zero byte. Returns the length written without the
// final zero, or the length needed when bufferLength is too small.
uint32_t LogicalDriveStrings(uint32_t bufferLength, char* buffer);
uint32_t DriveType(const std::string& root);
// From now on a drive without a medium fails quietly instead of asking for
// a disk in a system message box.
void FailCriticalErrorsQuietly();
uint32_t FileAttributes(const std::string& path);

std::string OwnExecutablePath();
