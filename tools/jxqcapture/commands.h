// jxqcapture's commands, callable in-process: each takes the words after
// the program's name, prints results to out and messages to err, and
// returns the exit code: 0 on success, 2 when the command line or a file
// cannot be used.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace jxqcapture {

// "search FILE... [--type T] [--build 1|2] [--test EXPR]... [--limit N|all]
// [--csv] [--unaligned] [--jobs N]"
int SearchCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err);

// "pointers --at FILE ADDRESS --at FILE ADDRESS... [FILE|FOLDER]... [--depth N] [--offset MAX]
// [--base FROM-TO] [--build 1|2] [--limit N|all] [--csv] [--jobs N]"
int PointersCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err);

// "cheat ADDRESS VALUE [--type T] [--player ADDR] [--car ADDR] [--append FILE]", or
// "cheat --path START+OFFSET... VALUE [--type T] [--append FILE]"
int CheatCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err);

// The whole command line after the program's name.
int RunJxqcapture(const std::vector<std::string>& words, std::FILE* out, std::FILE* err);

}  // namespace jxqcapture
