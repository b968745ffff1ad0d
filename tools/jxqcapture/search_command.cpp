// "jxqcapture search": resolves and maps the captures, turns the tests into
// conditions, runs the search and prints what it found.
#include <cstdint>
#include <string>
#include <vector>

#include "capture_files.h"
#include "command_line.h"
#include "commands.h"
#include "scan_tests.h"
#include "search_engine.h"
#include "search_report.h"

namespace jxqcapture {
namespace {

// The defaults hold for each option not given. The limit bounds only the listed offsets: with 2500
// matches and a limit of 100, the search still counts 2500.
struct SearchOptions {
  std::vector<std::string> inputs;
  std::vector<std::string> tests;
  const ScanType* type = &DefaultScanType();
  int build = 1;
  bool csv = false;
  bool unaligned = false;
  uint64_t limit = 100;
  int threads = 0;
};

// An option's value is taken as it stands, even when it starts with "--", so "--test --csv" makes
// "--csv" the test's text.
bool ParseOptions(const std::vector<std::string>& words, SearchOptions* options, std::string* error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Checked after the options that take no value, so --csv may be the last word. For the rest, a
    // last word is reported as lacking its value if known and as unknown otherwise.
    const bool hasValue = i + 1 < words.size();
    if (word.rfind("--", 0) != 0) {
      options->inputs.push_back(word);
    } else if (word == "--csv") {
      options->csv = true;
    } else if (word == "--unaligned") {
      options->unaligned = true;
    } else if (!hasValue) {
      *error = word == "--type" || word == "--build" || word == "--test" || word == "--limit" || word == "--jobs"
                   ? word + " needs a value"
                   : "unknown option " + word;
      return false;
    } else if (word == "--type") {
      if (!ParseScanType(words[++i], &options->type, error)) return false;
    } else if (word == "--build") {
      if (!ParseBuildOption(words[++i], &options->build, error)) return false;
    } else if (word == "--test") {
      options->tests.push_back(words[++i]);
    } else if (word == "--limit") {
      if (!ParseLimitOption(words[++i], "matches", &options->limit, error)) return false;
    } else if (word == "--jobs") {
      if (!ParseJobsOption(words[++i], &options->threads, error)) return false;
    } else {
      *error = "unknown option " + word;
      return false;
    }
  }
  return true;
}

}  // namespace

// The inputs are resolved first, because a folder can stand for several captures and the tests
// refer to captures by number.
int SearchCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err) {
  SearchOptions options;
  std::string error;
  std::vector<std::string> paths;
  if (!ParseOptions(words, &options, &error) || !ResolveCapturePaths(options.inputs, &paths, &error)) {
    return Refuse(err, error);
  }
  SearchPlan plan;
  plan.type = options.type;
  plan.unaligned = options.unaligned;
  plan.listLimit = options.limit;
  plan.threads = options.threads;
  for (const std::string& test : options.tests) {
    // One text may append several conditions, and all of them must hold for a match. Without any
    // test the list stays empty and every element matches.
    if (!ParseTest(test, *options.type, static_cast<int>(paths.size()), &plan.conditions, &error)) {
      return Refuse(err, error);
    }
  }
  CaptureSet captures;
  // The tests are parsed before this point, so a bad one is refused without mapping anything.
  if (!MapCaptures(paths, &captures, &error)) return Refuse(err, error);
  SearchResult result;
  RunSearch(captures, plan, &result);
  // CSV stays a clean table for other programs; the count goes beside it.
  if (options.csv) std::fprintf(err, "%s\n", CountLine(result).c_str());
  // Needs the captures still mapped, so CloseCaptures comes after it.
  PrintMatches(captures, *options.type, options.build, result, options.csv, out);
  CloseCaptures(&captures);
  return 0;
}

}  // namespace jxqcapture
