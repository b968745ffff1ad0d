#include "path_cheat.h"

#include <cstdio>

namespace jxqcapture {
namespace {

struct Setter {
  const char* name;
  int size;
};
// By the console's ValueType.
constexpr Setter kSetters[] = {{"setchar", 1}, {"setshort", 2}, {"setint", 4}, {"setfloat", 4}};

std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// True when p, a pointer read on the way, lies in user memory and p + offset
// is a place an access of size bytes may go: inside user memory and in line.
// The bounds stand at the same place in both builds, so the script's
// translation of address literals leaves them as they are.
std::string Guard(uint32_t offset, int size) {
  const std::string at = "p + " + Hex(offset, 0);
  std::string guard = "p >= 0x08400000 && p <= 0x09FFFFFF && " + at + " <= " + Hex(0x0A000000u - size, 8);
  if (size > 1) guard += " && !(" + at + " & " + std::to_string(size - 1) + ")";
  return guard;
}

}  // namespace

std::string PathCheat(const PointerPath& path, int valueType, int32_t value) {
  const Setter& setter = kSetters[valueType];
  std::string name = std::string(setter.name) + "(" + std::string(static_cast<size_t>(path.depth), '[') +
                     Hex(path.start, 8) + "]";
  for (int hop = 0; hop < path.depth; ++hop) name += "+" + Hex(path.offsets[hop], 0) + (hop + 1 < path.depth ? "]" : "");
  name += ", " + std::to_string(value) + ");";
  std::string body = "p = getint(" + Hex(path.start, 8) + ");\r\n";
  for (int hop = 0; hop + 1 < path.depth; ++hop) {
    const std::string at = "p + " + Hex(path.offsets[hop], 0);
    body += "if (" + Guard(path.offsets[hop], 4) + ") p = getint(" + at + "); else p = 0;\r\n";
  }
  const uint32_t last = path.offsets[path.depth - 1];
  body += "if (" + Guard(last, setter.size) + ") " + setter.name + "(p + " + Hex(last, 0) + ", " +
          std::to_string(value) + ");\r\n";
  return "\r\n#cheat " + name + "\r\n" + body;
}

}  // namespace jxqcapture
