#include "file_position.h"

namespace jxqcheat {
namespace {

// The characters at which comment removal stops: the text's end, the end
// mark of text cleaned before, and the '#' that ends a part.
bool EndsPart(char c) { return c == 0 || c == 1 || c == '#'; }

}  // namespace

// The same walk as the interpreter's comment removal: a read and a write
// position, "//" skipped up to (not including) its line feed, "/*" past its
// "*/", and a comment not closed before limit ending the text where it
// starts.
uint32_t OriginalOffset(const std::string& original, uint32_t start, uint32_t limit, uint32_t cleaned) {
  if (cleaned < start) return cleaned;
  const char* text = original.c_str();
  uint32_t read = start, write = start;
  while (read < original.size() && !EndsPart(text[read])) {
    if (text[read] == '/' && (text[read + 1] == '/' || text[read + 1] == '*')) {
      const bool line = text[read + 1] == '/';
      const size_t next = original.find(line ? "\n" : "*/", read + 2);
      if (next == std::string::npos || next >= limit) break;
      read = static_cast<uint32_t>(line ? next : next + 2);
      continue;
    }
    if (write == cleaned) return read;
    ++read;
    ++write;
  }
  return read + (cleaned - write);
}

FilePosition PositionOf(const std::string& original, uint32_t offset) {
  FilePosition position = {1, 1};
  for (uint32_t i = 0; i < offset && i < original.size(); ++i) {
    if (original[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return position;
}

}  // namespace jxqcheat
