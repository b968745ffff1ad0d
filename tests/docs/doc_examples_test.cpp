// The guides' examples, run through the programs they describe, so the
// guides stay true: every cheat example of docs/cheat-language.md through
// `jxqcheat check`, every stated result and transcript through `jxqcheat`,
// every documented message against the plug-in's own strings (and the
// script errors against what `jxqcheat check` prints for their examples),
// every scenario of docs/scenarios.md through `jxqsim run`, and the players'
// guide's pictures against the scenarios in docs/images that take them.
// The fence and table conventions are described at the top of each guide.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "guide_text.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = JXQ_SOURCE_DIR;
const std::string kCheatGuide = kSource + "/docs/cheat-language.md";
const std::string kScenarioGuide = kSource + "/docs/scenarios.md";
const std::string kPlayersGuide = kSource + "/docs/players-guide.md";
const std::string kImages = kSource + "/docs/images";

struct Outcome {
  int exitCode;
  std::string output;
};

// A folder of its own for each case, removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "jxq-docs-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
  }
  ~Scratch() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// Runs a command line in folder with the guides' program names standing for
// the programs built here; stdout and stderr together.
Outcome RunIn(const std::string& folder, std::string commandLine) {
  const std::pair<std::string, std::string> programs[] = {
      {"jxqcheat ", ProgramCommand(JXQCHEAT_PROGRAM) + " "},
      {"jxqsim ", ProgramCommand(JXQSIM_PROGRAM) + " "},
      {"jxqcapture ", ProgramCommand(JXQCAPTURE_PROGRAM) + " "},
  };
  for (const auto& [name, program] : programs) {
    for (size_t at = 0; (at = commandLine.find(name, at)) != std::string::npos;) {
      const bool startsCommand = at == 0 || commandLine.compare(at < 3 ? 0 : at - 3, 3, "&& ") == 0;
      if (startsCommand) {
        commandLine.replace(at, name.size(), program);
        at += program.size();
      } else {
        at += name.size();
      }
    }
  }
  const std::string shell = "cd '" + folder + "' && { " + commandLine + " ; } 2>&1";
  Outcome outcome{-1, ""};
  std::FILE* pipe = popen(shell.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A cheat block as a file: a body without a header becomes one cheat.
std::string CheatFileText(const guide::Block& block) {
  if (block.text.find("#cheat") != std::string::npos) return block.text;
  return "#cheat Example\n" + block.text;
}

bool IsCheat(const guide::Block& block) { return block.kind == "cheat" || block.kind == "cheat-error"; }
bool IsScenario(const guide::Block& block) { return block.kind == "scenario" || block.kind == "scenario-fails"; }

std::vector<guide::Block> BlocksOf(const std::string& path, bool (*wanted)(const guide::Block&)) {
  std::vector<guide::Block> blocks;
  for (const guide::Block& block : guide::Blocks(guide::ReadFile(path))) {
    if (wanted(block)) blocks.push_back(block);
  }
  return blocks;
}

std::string BlockCaseName(const testing::TestParamInfo<guide::Block>& info) {
  const guide::Block& block = info.param;
  return "line_" + std::to_string(block.line) + (block.name.empty() ? "" : "_" + guide::CaseName(block.name));
}

std::string RowCaseName(const testing::TestParamInfo<guide::Row>& info) {
  return "line_" + std::to_string(info.param.line) + "_" + guide::CaseName(info.param.cells.at(0));
}

// --- Cheat examples --------------------------------------------------------

class CheatExample : public testing::TestWithParam<guide::Block> {};

TEST_P(CheatExample, PassesJxqcheatCheckAsItsFenceSays) {
  const guide::Block& block = GetParam();
  Scratch scratch;
  scratch.Write("example.txt", CheatFileText(block));
  const Outcome outcome = RunIn(scratch.path(), "jxqcheat check example.txt");
  const int expected = block.kind == "cheat" ? 0 : 1;
  EXPECT_EQ(outcome.exitCode, expected) << "cheat-language.md:" << block.line << "\n" << outcome.output;
  if (expected == 1) {
    EXPECT_NE(outcome.output.find("ERROR"), std::string::npos) << outcome.output;
  }
}

INSTANTIATE_TEST_SUITE_P(CheatLanguage, CheatExample, testing::ValuesIn(BlocksOf(kCheatGuide, IsCheat)),
                         BlockCaseName);

// --- Console transcripts -----------------------------------------------------

struct Transcript {
  std::string guide;  // the guide's path
  guide::Block block;
};

void PrintTo(const Transcript& transcript, std::ostream* out) {
  *out << fs::path(transcript.guide).filename().string() << " console block at line " << transcript.block.line;
}

std::vector<Transcript> Transcripts(const std::string& path) {
  std::vector<Transcript> transcripts;
  for (const guide::Block& block : guide::Blocks(guide::ReadFile(path))) {
    if (block.kind == "console") transcripts.push_back({path, block});
  }
  return transcripts;
}

std::vector<Transcript> AllTranscripts() {
  std::vector<Transcript> all = Transcripts(kCheatGuide);
  for (const Transcript& t : Transcripts(kScenarioGuide)) all.push_back(t);
  return all;
}

class ConsoleExample : public testing::TestWithParam<Transcript> {};

// With a module file forced on every boot (JXQ_MODULE_FILE, the suite's run
// against the console module), jxqsim starts that file from the stick where
// the guide shows the linked plug-in: that one line differs, the rest of
// what the example prints must not. The line is put back as the guide has
// it once it names the stick's module.
std::string AsWithTheLinkedPlugin(std::string output) {
  if (std::getenv("JXQ_MODULE_FILE") == nullptr) return output;
  const std::string fromStick = "jxqsim: started module JXQFrobnicator, ms0:/dh/kd/jxqfrobnicator.prx";
  const std::string linked = "jxqsim: started module JXQFrobnicator, linked into jxqsim (no installation on the stick)";
  const size_t at = output.find(fromStick);
  if (at == std::string::npos || (at != 0 && output[at - 1] != '\n')) return output;
  const size_t end = output.find('\n', at);
  output.replace(at, (end == std::string::npos ? output.size() : end) - at, linked);
  return output;
}

// Every command prints exactly what the guide shows, in a folder holding the
// guide's named files.
TEST_P(ConsoleExample, PrintsWhatTheGuideShows) {
  const Transcript& transcript = GetParam();
  Scratch scratch;
  for (const guide::Block& block : guide::Blocks(guide::ReadFile(transcript.guide))) {
    if (block.name.empty()) continue;
    scratch.Write(block.name, IsCheat(block) ? CheatFileText(block) : block.text);
  }
  const std::vector<guide::Command> commands = guide::Commands(transcript.block);
  ASSERT_FALSE(commands.empty()) << "a console block without a $ line at line " << transcript.block.line;
  for (const guide::Command& command : commands) {
    const Outcome outcome = RunIn(scratch.path(), command.commandLine);
    EXPECT_EQ(AsWithTheLinkedPlugin(outcome.output), command.output)
        << fs::path(transcript.guide).filename().string() << ":" << command.line << ": $ " << command.commandLine;
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, ConsoleExample, testing::ValuesIn(AllTranscripts()),
                         [](const testing::TestParamInfo<Transcript>& info) {
                           return guide::CaseName(fs::path(info.param.guide).stem().string()) + "_line_" +
                                  std::to_string(info.param.block.line);
                         });

// --- Stated values -----------------------------------------------------------

class ExpressionValue : public testing::TestWithParam<guide::Row> {};

TEST_P(ExpressionValue, IsWhatJxqcheatRunPrints) {
  const guide::Row& row = GetParam();
  ASSERT_EQ(row.cells.size(), 2u);
  Scratch scratch;
  scratch.Write("value.txt", "#cheat Value\nx = " + row.cells[0] + ";\n");
  const Outcome outcome = RunIn(scratch.path(), "jxqcheat run value.txt --print x");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "x = " + row.cells[1] + "\n") << "cheat-language.md:" << row.line;
}

INSTANTIATE_TEST_SUITE_P(CheatLanguage, ExpressionValue,
                         testing::ValuesIn(guide::TableRows(guide::ReadFile(kCheatGuide), {"Expression", "Value"})),
                         RowCaseName);

// --- Messages ----------------------------------------------------------------

const std::vector<std::string>& PluginStrings() {
  static const std::vector<std::string> strings = guide::StringLiterals(kSource + "/plugin");
  return strings;
}

bool PluginHolds(const std::string& message) {
  const std::vector<std::string>& strings = PluginStrings();
  return std::find(strings.begin(), strings.end(), message) != strings.end();
}

class ScriptErrorMessage : public testing::TestWithParam<guide::Row> {};

// The message is still one the interpreter reports, and its example still
// makes `jxqcheat check` report it.
TEST_P(ScriptErrorMessage, IsReportedForItsExample) {
  const guide::Row& row = GetParam();
  ASSERT_EQ(row.cells.size(), 3u);
  const std::string& message = row.cells[0];
  const std::string& example = row.cells[2];
  EXPECT_TRUE(PluginHolds(message)) << "cheat-language.md:" << row.line << ": \"" << message
                                    << "\" is no message of the plug-in";
  if (example == "—") return;
  Scratch scratch;
  scratch.Write("error.txt", "#cheat Error\n" + example + "\n");
  const Outcome outcome = RunIn(scratch.path(), "jxqcheat check error.txt");
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("\n" + message + ": "), std::string::npos)
      << "cheat-language.md:" << row.line << ": the example does not report \"" << message << "\"\n"
      << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(CheatLanguage, ScriptErrorMessage,
                         testing::ValuesIn(guide::TableRows(guide::ReadFile(kCheatGuide),
                                                            {"Message", "Cause", "Example"})),
                         RowCaseName);

// The messages the interpreter reports, as its sources spell them: the
// literals on the lines that report an error, and the function table's
// messages for a missing '(' and a wrong count.
std::vector<std::string> InterpreterMessages() {
  std::vector<std::string> messages;
  for (const auto& entry : fs::directory_iterator(kSource + "/plugin/script")) {
    if (entry.path().extension() != ".cpp") continue;
    std::istringstream in(guide::ReadFile(entry.path().string()));
    for (std::string line; std::getline(in, line);) {
      const bool reports = line.find("ReportScriptError(\"") != std::string::npos ||
                           line.find("Fail(\"") != std::string::npos ||
                           line.find("? \"") != std::string::npos;
      const bool tableEntry = line.rfind("    {\"", 0) == 0 && line.find("kBuiltins") == std::string::npos;
      std::vector<std::string> literals = guide::LineLiterals(line);
      if (tableEntry && entry.path().filename() == "builtin_functions.cpp" && !literals.empty()) {
        literals.erase(literals.begin());  // the function's name
      } else if (!reports) {
        continue;
      }
      for (const std::string& literal : literals) messages.push_back(literal);
    }
  }
  return messages;
}

// Each of the code's messages, at least `least` of them, is the first cell
// of a row of the guide's table with that header.
void ExpectEveryMessageInTable(const std::vector<std::string>& messages, size_t least, const std::string& guidePath,
                               const std::vector<std::string>& header) {
  std::vector<std::string> documented;
  for (const guide::Row& row : guide::TableRows(guide::ReadFile(guidePath), header)) {
    documented.push_back(row.cells.at(0));
  }
  EXPECT_GE(messages.size(), least);
  for (const std::string& message : messages) {
    EXPECT_NE(std::find(documented.begin(), documented.end(), message), documented.end())
        << "\"" << message << "\" is missing from the messages of " << fs::path(guidePath).filename().string();
  }
}

// Every message the interpreter can report stands in the guide's table.
TEST(CheatLanguageMessages, EveryInterpreterMessageIsInTheTable) {
  ExpectEveryMessageInTable(InterpreterMessages(), 50, kCheatGuide, {"Message", "Cause", "Example"});
}

class ScreenMessage : public testing::TestWithParam<guide::Row> {};

// A message of the players' guide, with XXXXXXXX where the plug-in prints
// a number in eight hexadecimal digits, is one the plug-in can show.
TEST_P(ScreenMessage, IsOneThePluginShows) {
  std::string message = GetParam().cells.at(0);
  const size_t number = message.find("XXXXXXXX");
  if (number != std::string::npos) message.replace(number, 8, "%08x");
  EXPECT_TRUE(PluginHolds(message)) << "players-guide.md:" << GetParam().line << ": \"" << message
                                    << "\" is no message of the plug-in";
}

// The messages the plug-in puts on the red message line, as its sources
// spell them: the literals on the lines that write MessageLine, and the
// named texts (constexpr char) of the files that do; a text with a line
// break is none (the line is one line).
std::vector<std::string> MessageLineTexts() {
  std::vector<std::string> messages;
  for (const auto& entry : fs::recursive_directory_iterator(kSource + "/plugin")) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = guide::ReadFile(entry.path().string());
    if (text.find("(MessageLine,") == std::string::npos) continue;  // writes it
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      const bool writes = line.find("(MessageLine,") != std::string::npos;
      const bool named = line.find("constexpr char") != std::string::npos;
      if (!writes && !named) continue;
      for (std::string literal : guide::LineLiterals(line)) {
        if (literal.find_first_of("\r\n") != std::string::npos) continue;
        const size_t number = literal.find("%08x");
        if (number != std::string::npos) literal.replace(number, 4, "XXXXXXXX");
        messages.push_back(literal);
      }
    }
  }
  return messages;
}

// Every message of the red line stands in the players' guide's table.
TEST(PlayersGuideMessages, EveryMessageLineTextIsInTheTable) {
  ExpectEveryMessageInTable(MessageLineTexts(), 8, kPlayersGuide, {"Message", "Meaning"});
}

INSTANTIATE_TEST_SUITE_P(PlayersGuide, ScreenMessage,
                         testing::ValuesIn(guide::TableRows(guide::ReadFile(kPlayersGuide), {"Message", "Meaning"})),
                         RowCaseName);

// --- Files the guides name -----------------------------------------------------

// The code spans of a guide that name a file or folder of the tree: a path
// under one of its top folders, or a bare source file name.
std::vector<std::string> NamedPaths(const std::string& markdown) {
  static const char* const kTops[] = {"plugin/", "sim/", "tools/", "tests/", "bench/", "fuzz/",
                                      "installer/", "scripts/", "cmake/", "examples/", "docs/"};
  std::vector<std::string> paths;
  for (size_t open = markdown.find('`'); open != std::string::npos; open = markdown.find('`', open + 1)) {
    const size_t close = markdown.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string span = markdown.substr(open + 1, close - open - 1);
    open = close;
    if (span.find_first_of(" *<>()[]{}|,\n") != std::string::npos || span.empty()) continue;
    const bool underTop = std::any_of(std::begin(kTops), std::end(kTops),
                                      [&](const char* top) { return span.rfind(top, 0) == 0; });
    const std::string extension = fs::path(span).extension().string();
    const bool bareSource = span.find('/') == std::string::npos && (extension == ".cpp" || extension == ".h");
    if (underTop || bareSource) paths.push_back(span);
  }
  return paths;
}

// A file name alone stands for a file of that name somewhere in the tree.
bool TreeHolds(const std::string& path) {
  if (path.find('/') != std::string::npos) return fs::exists(kSource + "/" + path);
  for (const char* top : {"plugin", "sim", "tools", "tests", "installer"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/" + top)) {
      if (entry.path().filename() == path) return true;
    }
  }
  return false;
}

class GuidePaths : public testing::TestWithParam<std::string> {};

// Files move; a guide that still names the old place fails here.
TEST_P(GuidePaths, EveryFileTheGuideNamesExists) {
  const std::string path = kSource + "/docs/" + GetParam();
  for (const std::string& named : NamedPaths(guide::ReadFile(path))) {
    EXPECT_TRUE(TreeHolds(named)) << GetParam() << " names " << named << ", which the tree does not hold";
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, GuidePaths,
                         testing::Values("players-guide.md", "cheat-language.md", "scenarios.md", "architecture.md"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return guide::CaseName(fs::path(info.param).stem().string());
                         });

// --- Scenarios -----------------------------------------------------------------

class ScenarioExample : public testing::TestWithParam<guide::Block> {};

TEST_P(ScenarioExample, RunsThroughJxqsimAsItsFenceSays) {
  const guide::Block& block = GetParam();
  Scratch scratch;
  scratch.Write("example.scn", block.text);
  const Outcome outcome = RunIn(scratch.path(), "jxqsim run example.scn --out pictures");
  EXPECT_EQ(outcome.exitCode, block.kind == "scenario" ? 0 : 1)
      << "scenarios.md:" << block.line << "\n" << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioExample, testing::ValuesIn(BlocksOf(kScenarioGuide, IsScenario)),
                         BlockCaseName);

// --- The players' guide's pictures --------------------------------------------

// A line of docs/images/scenarios.txt: a scenario, from the top of the tree,
// and the memory stick it runs on.
struct ImageScenarioEntry {
  std::string scenario;
  std::string cheatFile;  // from the top of the tree, becomes cheats/jxq/cheats.txt; empty: none
};

void PrintTo(const ImageScenarioEntry& entry, std::ostream* out) { *out << entry.scenario; }

std::vector<ImageScenarioEntry> ImageScenarios() {
  std::vector<ImageScenarioEntry> entries;
  std::istringstream in(guide::ReadFile(kImages + "/scenarios.txt"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string scenario, stick;
    if (!(words >> scenario >> stick) || scenario[0] == '#') continue;
    entries.push_back({scenario, stick == "empty" ? "" : stick});
  }
  return entries;
}

// The pictures the scenarios take, by their snapshot lines.
std::vector<std::string> SnapshotsTaken() {
  std::vector<std::string> pictures;
  for (const ImageScenarioEntry& entry : ImageScenarios()) {
    std::istringstream in(guide::ReadFile(kSource + "/" + entry.scenario));
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string command, picture;
      if (words >> command >> picture && command == "snapshot") pictures.push_back(picture);
    }
  }
  return pictures;
}

TEST(GuideImages, EveryPictureShownIsTakenByAScenarioAndCommitted) {
  const std::vector<std::string> taken = SnapshotsTaken();
  std::vector<std::string> shown;
  for (const std::string& path : {kPlayersGuide, kCheatGuide, kScenarioGuide}) {
    for (const std::string& image : guide::ImagesShown(guide::ReadFile(path))) shown.push_back(image);
  }
  EXPECT_FALSE(shown.empty());
  for (const std::string& image : shown) {
    const std::string name = fs::path(image).filename().string();
    EXPECT_TRUE(std::find(taken.begin(), taken.end(), name) != taken.end())
        << image << " is taken by no scenario of docs/images/scenarios.txt";
  }
  for (const std::string& name : taken) {
    EXPECT_TRUE(fs::exists(kImages + "/" + name)) << name << " is missing: run scripts/make-doc-images";
  }
}

// The scenarios read the menu's text off the screen where they take each
// picture, so a menu that changed fails here until the pictures are taken
// again (scripts/make-doc-images) and the scenarios say what they now show.
class ImageScenario : public testing::TestWithParam<ImageScenarioEntry> {};

TEST_P(ImageScenario, StillShowsWhatThePicturesShow) {
  const ImageScenarioEntry& entry = GetParam();
  Scratch scratch;
  fs::create_directories(scratch.path() + "/stick/cheats/jxq");
  if (!entry.cheatFile.empty()) {
    fs::copy_file(kSource + "/" + entry.cheatFile, scratch.path() + "/stick/cheats/jxq/cheats.txt");
  }
  const Outcome outcome =
      RunIn(scratch.path(), "jxqsim run '" + kSource + "/" + entry.scenario + "' --stick stick --out pictures");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(PlayersGuide, ImageScenario, testing::ValuesIn(ImageScenarios()),
                         [](const testing::TestParamInfo<ImageScenarioEntry>& info) {
                           return guide::CaseName(fs::path(info.param.scenario).stem().string());
                         });

}  // namespace
