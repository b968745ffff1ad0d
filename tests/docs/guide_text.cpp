/*
 * Turns Markdown guides and C++ sources into plain values that tests can compare. The Markdown
 * readers work line by line on the text they are given: Blocks cuts out fenced blocks, Commands
 * splits such a block's text into commands with their output, and TableRows picks tables by their
 * header cells. StringLiterals walks a source folder and LineLiterals takes a single line, both
 * through the same scanner, CollectLiterals. No state is kept between calls, and line numbers in
 * the results are 1-based.
 */
#include "guide_text.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace guide {
namespace {

// A final newline adds no empty last line, but blank lines in between are kept: "a\n\nb" gives
// "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The casts keep isspace defined for bytes above 127, such as those of UTF-8 text. An all-blank
// text gives "".
std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// A cell's text: "\|" is '|', and a cell that is one code span loses its
// backticks.
std::string CellText(const std::string& raw) {
  std::string cell;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Only a backslash right before '|' is dropped; any other, as in "\n", stays in the cell.
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '|') continue;
    cell += raw[i];
  }
  cell = Trim(cell);
  // The first backtick after the opening one must be the last character, so "`a` or `b`" keeps its
  // backticks: the search finds index 2, not 9.
  if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`' &&
      cell.find('`', 1) == cell.size() - 1) {
    cell = cell.substr(1, cell.size() - 2);
  }
  return cell;
}

// The cells of a table line "| a | b |", split at every '|' not escaped.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string raw;
  const std::string inner = Trim(line);
  // Starts at 1 to pass the leading '|'. A cell is stored only when its closing '|' is reached.
  for (size_t i = 1; i < inner.size(); ++i) {
    if (inner[i] == '|' && inner[i - 1] != '\\') {
      cells.push_back(CellText(raw));
      raw.clear();
    } else {
      raw += inner[i];
    }
  }
  return cells;
}

// Reads a C++ string literal starting at text[i] == '"' and leaves i after
// its closing quote.
std::string Literal(const std::string& text, size_t& i) {
  std::string value;
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    // A backslash that is the text's last character is kept as it is, since no character follows
    // to be read.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      value += text[i];
      continue;
    }
    const char e = text[++i];
    switch (e) {
      case 'n': value += '\n'; break;
      case 'r': value += '\r'; break;
      case 't': value += '\t'; break;
      case '0': value += '\0'; break;
      default: value += e; break;
    }
  }
  ++i;
  return value;
}

void CollectLiterals(const std::string& text, std::vector<std::string>& literals) {
  for (size_t i = 0; i < text.size();) {
    // Comments are tested before quotes, so that a quote or apostrophe inside one does not open a
    // literal.
    if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) return;
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) return;
      i += 2;
    } else if (text[i] == '\'') {
      // A character constant, such as '"' or '\''.
      ++i;
      while (i < text.size() && text[i] != '\'') i += text[i] == '\\' ? 2 : 1;
      ++i;
    } else if (text[i] == '"') {
      literals.push_back(Literal(text, i));
    } else {
      ++i;
    }
  }
}

}  // namespace

// Binary mode leaves line endings untouched. A file that can't be opened reads as "".
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Block> Blocks(const std::string& markdown) {
  std::vector<Block> blocks;
  const std::vector<std::string> lines = Lines(markdown);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!StartsWith(lines[i], "```")) continue;
    std::istringstream info(lines[i].substr(3));
    Block block;
    info >> block.kind >> block.name;
    block.line = static_cast<int>(i + 1);
    // Ends on the closing fence, which the outer ++i then passes, so it isn't taken for the next
    // opening one. A block without a closing fence runs to the end of the text.
    for (++i; i < lines.size() && !StartsWith(lines[i], "```"); ++i) block.text += lines[i] + "\n";
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<Row> TableRows(const std::string& markdown, const std::vector<std::string>& header) {
  std::vector<Row> rows;
  const std::vector<std::string> lines = Lines(markdown);
  bool inCode = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (StartsWith(lines[i], "```")) inCode = !inCode;
    if (inCode || !StartsWith(Trim(lines[i]), "|") || Cells(lines[i]) != header) continue;
    for (i += 2; i < lines.size() && StartsWith(Trim(lines[i]), "|"); ++i) {
      rows.push_back({Cells(lines[i]), static_cast<int>(i + 1)});
    }
  }
  return rows;
}

std::vector<Command> Commands(const Block& console) {
  std::vector<Command> commands;
  const std::vector<std::string> lines = Lines(console.text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (StartsWith(lines[i], "$ ")) {
      commands.push_back({lines[i].substr(2), "", console.line + 1 + static_cast<int>(i)});
    } else if (!commands.empty()) {
      // Lines before the first "$ " belong to no command and are dropped.
      commands.back().output += lines[i] + "\n";
    }
  }
  return commands;
}

std::vector<std::string> ImagesShown(const std::string& markdown) {
  std::vector<std::string> images;
  for (size_t at = markdown.find("]("); at != std::string::npos; at = markdown.find("](", at + 2)) {
    const size_t open = markdown.rfind("![", at);
    const size_t close = markdown.find(')', at);
    if (open == std::string::npos || close == std::string::npos) continue;
    // A newline between "![" and "](" means the two don't belong to one image. With no newline
    // left, find gives npos, which is never below at.
    if (markdown.find('\n', open) < at) continue;
    const std::string target = markdown.substr(at + 2, close - at - 2);
    if (StartsWith(target, "images/")) images.push_back(target);
  }
  return images;
}

std::vector<std::string> StringLiterals(const std::string& folder) {
  std::vector<std::string> literals;
  // The order of the files is unspecified, so the order of the literals across files is too. A
  // folder that can't be opened throws.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
      CollectLiterals(ReadFile(entry.path().string()), literals);
    }
  }
  return literals;
}

void PrintTo(const Block& block, std::ostream* out) {
  *out << "```" << block.kind << " block at line " << block.line;
}

void PrintTo(const Row& row, std::ostream* out) { *out << "table row at line " << row.line; }

std::vector<std::string> LineLiterals(const std::string& line) {
  std::vector<std::string> literals;
  CollectLiterals(line, literals);
  return literals;
}

// Separators at either end leave no '_': "--a, b.txt!" becomes "a_b_txt". A text without letters
// or digits gives "_", so the name is never empty.
std::string CaseName(const std::string& text) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "_" : name;
}

}  // namespace guide
