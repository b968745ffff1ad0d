// String lists loaded from and saved to files through the toolkit's file
// streams.
#include "toolkit_string_list.h"

#include "toolkit_files.h"

void SplitLines(const char* text, size_t length, StringList& lines) {
  lines.clear();
  size_t start = 0;
  for (size_t i = 0; i < length; i++) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text + start, i - start);
    // CR LF counts as one ending: in "a\r\nb" the CR at 1 stores "a", i moves to 2 and start
    // becomes 3. Without the skip, the LF would add an empty line.
    if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') i++;
    start = i + 1;
  }
  if (start < length) lines.emplace_back(text + start, length - start);
}

std::string JoinLines(const StringList& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool LoadStringList(StringList& lines, const std::string& path) {
  FileStream stream{};
  if (!OpenFileStream(stream, path, FileMode::kReadDenyWrite)) return false;
  int64_t size = StreamSize(stream);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  // A size of -1 stops here before any read, and a read that yields fewer bytes than the size
  // counts as a failure.
  bool read = size >= 0 && ReadStream(stream, text.data(), text.size()) == size;
  CloseFileStream(stream);
  if (!read) return false;
  // Reached after a complete read, so a failed load leaves the caller's list unchanged.
  SplitLines(text.data(), text.size(), lines);
  return true;
}

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool SaveStringList(const StringList& lines, const std::string& path) {
  std::string temporary = TemporaryPathFor(path);
  std::string text = JoinLines(lines);
  FileStream stream{};
  if (!OpenFileStream(stream, temporary, FileMode::kCreate)) return false;
  bool written = WriteStream(stream, text.data(), text.size()) && FlushStream(stream);
  // The close must come before the rename, because the stream was opened without sharing and
  // Windows would refuse to move the file.
  CloseFileStream(stream);
  if (written && ReplaceFileWith(temporary, path)) return true;
  RemoveFile(temporary);
  return false;
}
