// The Win32 files and drives.
#include <windows.h>

#include "toolkit_drives.h"
#include "toolkit_files.h"
#include "toolkit_win32_text.h"

namespace {

// Kept apart from the system's own value, which later calls may overwrite before LastErrorText
// runs. Success does not reset it.
DWORD lastError;  // GetLastError of the last failing call

// The constant false lets callers record the error and fail in one expression, as in "call ||
// Failed()".
bool Failed() {
  lastError = GetLastError();
  return false;
}

HANDLE HandleOf(FileStream& stream) { return static_cast<HANDLE>(stream.handle); }

// ReadFile and WriteFile take a 32-bit count while size_t may be wider, so larger transfers are
// split: 2.5 GiB goes as 1, 1 and 0.5 GiB.
constexpr DWORD kMaxChunk = 1u << 30;

}  // namespace

uint32_t LogicalDriveStrings(uint32_t bufferLength, char* buffer) {
  return GetLogicalDriveStringsA(bufferLength, buffer);
}

uint32_t DriveType(const std::string& root) { return GetDriveTypeW(Widen(root).c_str()); }

void FailCriticalErrorsQuietly() { SetErrorMode(SEM_FAILCRITICALERRORS); }

// A failing lookup returns INVALID_FILE_ATTRIBUTES and does not update lastError.
uint32_t FileAttributes(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()); }

std::string OwnExecutablePath() {
  wchar_t path[32768];
  DWORD length = GetModuleFileNameW(nullptr, path, 32768);
  return Narrow(path, static_cast<int>(length));
}

bool OpenFileStream(FileStream& stream, const std::string& path, FileMode mode) {
  bool create = mode == FileMode::kCreate;
  // Creating empties an existing file and shares it with nobody; reading needs an existing file
  // and lets others read it but not write to it.
  HANDLE file = CreateFileW(Widen(path).c_str(), create ? GENERIC_WRITE : GENERIC_READ,
                            create ? 0 : FILE_SHARE_READ, nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed();
  stream.handle = file;
  return true;
}

int64_t StreamSize(FileStream& stream) {
  LARGE_INTEGER size;
  if (GetFileSizeEx(HandleOf(stream), &size)) return size.QuadPart;
  Failed();
  return -1;
}

bool SeekStream(FileStream& stream, int64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(HandleOf(stream), to, nullptr, FILE_BEGIN) || Failed();
}

// Returns the bytes read, which is less than count when the file ends early, or -1 on an error,
// even if earlier chunks succeeded.
int64_t ReadStream(FileStream& stream, void* buffer, size_t count) {
  size_t total = 0;
  while (total < count) {
    DWORD want = count - total < kMaxChunk ? static_cast<DWORD>(count - total) : kMaxChunk;
    DWORD read = 0;
    if (!ReadFile(HandleOf(stream), static_cast<char*>(buffer) + total, want, &read, nullptr)) {
      Failed();
      return -1;
    }
    // A successful read of zero bytes means the end of the file; without this the loop would never
    // finish.
    if (read == 0) break;
    total += read;
  }
  return static_cast<int64_t>(total);
}

bool WriteStream(FileStream& stream, const void* data, size_t count) {
  size_t total = 0;
  while (total < count) {
    DWORD want = count - total < kMaxChunk ? static_cast<DWORD>(count - total) : kMaxChunk;
    DWORD written = 0;
    if (!WriteFile(HandleOf(stream), static_cast<const char*>(data) + total, want, &written, nullptr)) {
      return Failed();
    }
    // Advances by what was stored, so a partial write continues with the remainder.
    total += written;
  }
  return true;
}

bool FlushStream(FileStream& stream) { return FlushFileBuffers(HandleOf(stream)) || Failed(); }

void CloseFileStream(FileStream& stream) {
  if (stream.handle != nullptr) CloseHandle(HandleOf(stream));
  // Clearing the handle makes a second close do nothing.
  stream.handle = nullptr;
}

// A folder at this path gives false.
bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool CreateFolder(const std::string& path) { return CreateDirectoryW(Widen(path).c_str(), nullptr) || Failed(); }

// A failure is not recorded, so when SaveStringList cleans up, LastErrorText still describes the
// write or rename that failed.
void RemoveFile(const std::string& path) { DeleteFileW(Widen(path).c_str()); }

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  // Write-through makes the call wait until the move has reached the disk.
  return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         Failed();
}

std::string LastErrorText() {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through this
  // argument, hence the cast of a pointer to a pointer; LocalFree releases it.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, lastError, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // System messages usually end in a line break, which would show in a dialog.
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
    length--;
  }
  // Without a message for the code the number stands in, such as "System error 5."; text is then
  // still null, which LocalFree accepts.
  std::string message = length > 0 ? Narrow(text, static_cast<int>(length)) : "System error " + std::to_string(lastError) + ".";
  LocalFree(text);
  return message;
}
