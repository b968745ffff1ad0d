// Reading the guides of docs/ as the doc-example tests need them: fenced
// blocks with their kind and file name, tables, the console transcripts, and
// the string literals of the sources whose messages the guides list.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace guide {

// A fenced block: ```KIND NAME ... ```.
struct Block {
  std::string kind;  // the info string's first word ("cheat", "console", ...)
  std::string name;  // its second word, a file name; may be empty
  std::string text;  // the lines between the fences, each ending in '\n'
  int line;          // the opening fence's line, 1-based
};

// A table row: its cells with the surrounding blanks, code spans' backticks
// and the escape of '|' (\|) taken away.
struct Row {
  std::vector<std::string> cells;
  int line;
};

// One command of a console block and what it prints.
struct Command {
  std::string commandLine;  // after "$ "
  std::string output;       // the lines up to the next "$ " line
  int line;
};

std::string ReadFile(const std::string& path);
std::vector<Block> Blocks(const std::string& markdown);
// The body rows of every table whose header row's cells are `header`.
std::vector<Row> TableRows(const std::string& markdown, const std::vector<std::string>& header);
std::vector<Command> Commands(const Block& console);
// Every "images/....png" a guide shows with ![...](...).
std::vector<std::string> ImagesShown(const std::string& markdown);
// The string literals of every .cpp and .h file below folder, escapes
// resolved, comments and character constants skipped.
std::vector<std::string> StringLiterals(const std::string& folder);
// The string literals of one line of source.
std::vector<std::string> LineLiterals(const std::string& line);

// What a failing case prints of its parameter: where it stands.
void PrintTo(const Block& block, std::ostream* out);
void PrintTo(const Row& row, std::ostream* out);

// A name for a test case: letters and digits kept, every other run of
// characters one '_'.
std::string CaseName(const std::string& text);

}  // namespace guide
