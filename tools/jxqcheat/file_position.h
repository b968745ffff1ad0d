// Where an error of a run stands in the file as written. A run removes the
// comments of the text it runs, in place, so positions in the cleaned text
// are carried back to the original bytes by replaying that removal.
#pragma once

#include <cstdint>
#include <string>

namespace jxqcheat {

struct FilePosition {
  int line;    // from 1
  int column;  // from 1, in bytes
};

// The offset in original of the character that stands at offset cleaned
// once the part of the text that begins at start, and whose comments must
// close before limit, has had its comments removed. Offsets before start,
// and those of text that removal leaves in place, are their own.
uint32_t OriginalOffset(const std::string& original, uint32_t start, uint32_t limit, uint32_t cleaned);

FilePosition PositionOf(const std::string& original, uint32_t offset);

}  // namespace jxqcheat
