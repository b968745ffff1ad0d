// The cheat for a value at the end of a pointer path: each frame it reads
// the path's pointers with getint and writes the value with the type's
// setter, and does nothing in a frame in which a pointer on the way is 0
// or outside user memory, or would lead to a word out of line, so it never
// writes to a wrong place and never stops with a script error.
#pragma once

#include <cstdint>
#include <string>

#include "pointer_scan.h"

namespace jxqcapture {

// The whole cheat as it is appended: "\r\n#cheat ", the name (the setter
// with the path in brackets, "setint([0x08BC0108]+0x18, 600);"), "\r\n",
// then the body's lines. The path's start is in build-1 form, as the
// script's address literals are; valueType is the console's ValueType.
std::string PathCheat(const PointerPath& path, int valueType, int32_t value);

}  // namespace jxqcapture
