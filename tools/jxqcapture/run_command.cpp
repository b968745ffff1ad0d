/*
 * Picks the command by the first word, passes it the remaining words and returns its exit code; no
 * words, or an unknown first word, print the usage to err and return kBadInput.
 */
#include "command_line.h"
#include "commands.h"

namespace jxqcapture {
namespace {

// Written by hand, so it must be kept in step with the parsers: "--depth 1-4", for one, repeats
// kMaxPathDepth.
constexpr char kUsage[] =
    "usage: jxqcapture search FILE|FOLDER... [--type char|short|int|float|uchar|ushort|uint] [--build 1|2]\n"
    "                         [--test EXPR]... [--limit N|all] [--csv] [--unaligned] [--jobs N]\n"
    "       jxqcapture pointers --at FILE ADDRESS --at FILE ADDRESS... [FILE|FOLDER]... [--depth 1-4]\n"
    "                           [--offset MAX] [--base FROM-TO] [--build 1|2] [--limit N|all] [--csv] [--jobs N]\n"
    "       jxqcapture cheat ADDRESS VALUE [--type char|short|int|float|uchar|ushort|uint] [--player ADDR]\n"
    "                        [--car ADDR] [--append CHEATFILE]\n"
    "       jxqcapture cheat --path START+OFFSET... VALUE [--type T] [--append CHEATFILE]\n"
    "       (an unsigned type writes with its width's setter: uint as int)\n"
    "tests: 'K == R', 'K != R', 'K < R', 'K > R', 'K <= R', 'K >= R' (R a capture 1-10, a number,\n"
    "       or 'value N'), 'K between A B', '[K] changed|unchanged|increased|decreased [by N] [from J]'\n";

}  // namespace

int RunJxqcapture(const std::vector<std::string>& words, std::FILE* out, std::FILE* err) {
  if (!words.empty()) {
    // Built only when there is a first word, since begin() + 1 would be out of range on an empty
    // list.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words[0] == "search") return SearchCommand(rest, out, err);
    if (words[0] == "pointers") return PointersCommand(rest, out, err);
    if (words[0] == "cheat") return CheatCommand(rest, out, err);
  }
  std::fputs(kUsage, err);
  return kBadInput;
}

}  // namespace jxqcapture
