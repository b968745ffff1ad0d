// A pointer path as text, "08BC0108+18" or "08BC010C+8+27C": the start in
// its build-1 form as the console shows addresses, then each hop's offset,
// all in upper-case hexadecimal. pointers lists paths so and cheat --path
// reads them back (with or without "0x" before each number).
#pragma once

#include <string>

#include "pointer_scan.h"

namespace jxqcapture {

// The path's text, its start shown as in the given build.
std::string PathText(const PointerPath& path, int build);

// A path's text with its start in build-1 form, as PathText writes it.
// False with a message when it is no path: a start outside user memory or
// not a multiple of 4, no offset or more than 4, or an offset above 0x10000.
bool ParsePathText(const std::string& text, PointerPath* path, std::string* error);

}  // namespace jxqcapture
