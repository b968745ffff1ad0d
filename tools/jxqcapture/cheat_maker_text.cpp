#include "cheat_maker_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "script/script_text.h"
#include "script/user_cheats.h"
#include "tools/cheat_statement.h"

namespace jxqcapture {
namespace {

constexpr uint32_t kMakerTextMax = 204799;  // longer texts leave no room for one more cheat

// Headers counted as the plug-in's loader counts them, up to its limit.
int CountCheats(const std::string& text) {
  // Refusal looks for zero bytes before calling this, because the walk ends at the first one.
  // Counting stops at kMaxUserCheats, so the result never exceeds it.
  int count = 0;
  const char* cursor = text.c_str();
  while (*cursor && count < kMaxUserCheats) {
    cursor = SkipBlanks(cursor);
    if (MatchKeyword(cursor, "#cheat")) ++count;
    while (*cursor && *cursor != '\n') ++cursor;
  }
  return count;
}

bool ReadAll(int file, std::string* text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file, buffer, sizeof buffer);
    // A signal may interrupt the read before any data arrives; that calls for another try, not a
    // failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    text->append(buffer, static_cast<size_t>(got));
  }
}

bool WriteAll(int file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the data, so each round resumes at done.
    const ssize_t wrote = write(file, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  // fsync brings out late disk errors while the caller can still undo the write.
  return fsync(file) == 0;
}

// Why a file of this size cannot take a cheat, or nothing.
std::string SizeRefusal(uint64_t size) {
  if (size <= kMakerTextMax) return std::string();
  return "it holds " + std::to_string(size) + " bytes; the cheat maker appends only to files of at most " +
         std::to_string(kMakerTextMax);
}

// Why the file's text cannot take a cheat, or nothing.
std::string Refusal(const std::string& text) {
  const std::string tooLong = SizeRefusal(text.size());
  if (!tooLong.empty()) return tooLong;
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    return "it has a zero byte at offset " + std::to_string(zero) + ", where the plug-in's text ends";
  }
  if (CountCheats(text) >= kMaxUserCheats) {
    return "it already holds " + std::to_string(kMaxUserCheats) + " cheats, as many as the plug-in lists";
  }
  return std::string();
}

}  // namespace

std::string CheatStatement(const CheatRequest& request) {
  // The cheat maker's own builder, so the text is the console's to the byte.
  char text[kCheatStatementSize];
  const int length = BuildCheatStatement(text, request.address, request.value,
                                         static_cast<ValueType>(request.valueType), request.player, request.car);
  return std::string(text, static_cast<size_t>(length));
}

std::string AppendedCheat(const std::string& statement) {
  // Drops the last two characters, so the statement has to end in "\r\n".
  const std::string name = statement.substr(0, statement.size() - 2);
  // The leading "\r\n" starts the header on a new line even when the file's last line has no line
  // end.
  return "\r\n#cheat " + name + "\r\n" + statement;
}

// Why the file at path cannot be appended to, judged without reading it:
// a pipe or a device would block the open or never end, and a huge file
// would be read whole first. Nothing when it may be opened.
std::string FileRefusal(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  return SizeRefusal(static_cast<uint64_t>(info.st_size));
}

bool AppendToCheatFile(const std::string& path, const std::string& text, std::string* error) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !FileRefusal(info).empty()) {
    *error = path + " cannot take the cheat: " + FileRefusal(info);
    return false;
  }
  bool created = false;
  int file = open(path.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (file < 0 && errno == ENOENT) {
    file = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = file >= 0;
  }
  if (file < 0) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // Looked at again through the open file, which may not be the one stat saw.
  if (fstat(file, &info) != 0 || !FileRefusal(info).empty()) {
    *error = path + " cannot take the cheat: " + (FileRefusal(info).empty() ? "it cannot be read" : FileRefusal(info));
    close(file);
    return false;
  }
  std::string existing;
  if (!ReadAll(file, &existing)) {
    *error = "cannot read " + path;
    close(file);
    return false;
  }
  const std::string refusal = Refusal(existing);
  if (!refusal.empty()) {
    *error = path + " cannot take the cheat: " + refusal;
    close(file);
    return false;
  }
  if (!WriteAll(file, text)) {
    const int why = errno;
    // Back to the bytes it held: a cheat is in the file whole or not at all.
    if (created) {
      unlink(path.c_str());
    } else if (ftruncate(file, static_cast<off_t>(existing.size())) != 0) {
      *error = "writing " + path + " failed (" + std::strerror(why) + ") and it could not be cut back to its " +
               std::to_string(existing.size()) + " bytes";
      close(file);
      return false;
    }
    *error = "writing " + path + " failed (" + std::strerror(why) + "); the file is as it was";
    close(file);
    return false;
  }
  if (close(file) != 0) {
    *error = "closing " + path + " failed: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace jxqcapture
