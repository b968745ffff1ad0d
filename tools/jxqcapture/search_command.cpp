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

struct SearchOptions {
  std::vector<std::string> inputs;
  std::vector<std::string> tests;
  const ScanType* type = &DefaultScanType();
  int build = 1;
  bool csv = false;
  bool unaligned = false;
  uint64_t limit = 100;
  // 0 leaves the number of threads to RunSearch.
  int threads = 0;
};

// Goes through the words once; an option with a value takes the next word through ++i, whatever it
// looks like, so "--test --csv" makes "--csv" a test text. Inputs and tests add up, while for the
// other options with a value the last one given wins.
bool ParseOptions(const std::vector<std::string>& words, SearchOptions* options, std::string* error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // --csv and --unaligned are tried before this is checked, so they may stand last. Every branch
    // after the check can rely on words[++i] being there.
    const bool hasValue = i + 1 < words.size();
    int64_t number = 0;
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
      if (!ParseCount(words[++i], 1, 2, &number)) {
        *error = "--build takes 1 or 2";
        return false;
      }
      options->build = static_cast<int>(number);
    } else if (word == "--test") {
      options->tests.push_back(words[++i]);
    } else if (word == "--limit") {
      const std::string& value = words[++i];
      if (value == "all") {
        options->limit = kListEverything;
      } else if (ParseCount(value, 0, INT64_MAX, &number)) {
        // With 0 the search still counts its matches but keeps no offsets.
        options->limit = static_cast<uint64_t>(number);
      } else {
        *error = "--limit takes a number of matches, or all";
        return false;
      }
    } else if (word == "--jobs") {
      if (!ParseCount(words[++i], 1, 1024, &number)) {
        *error = "--jobs takes a number of threads from 1 to 1024";
        return false;
      }
      options->threads = static_cast<int>(number);
    } else {
      *error = "unknown option " + word;
      return false;
    }
  }
  return true;
}

}  // namespace

int SearchCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err) {
  SearchOptions options;
  std::string error;
  std::vector<std::string> paths;
  if (!ParseOptions(words, &options, &error) || !ResolveCapturePaths(options.inputs, &paths, &error)) {
    std::fprintf(err, "jxqcapture: %s\n", error.c_str());
    return kBadInput;
  }
  SearchPlan plan;
  plan.type = options.type;
  plan.unaligned = options.unaligned;
  plan.listLimit = options.limit;
  plan.threads = options.threads;
  // Tests are parsed once the paths are known, because a test may only name captures that are
  // given, and before mapping, so a bad text ends the command early. Without any test the
  // conditions stay empty and every element matches.
  for (const std::string& test : options.tests) {
    if (!ParseTest(test, *options.type, static_cast<int>(paths.size()), &plan.conditions, &error)) {
      std::fprintf(err, "jxqcapture: %s\n", error.c_str());
      return kBadInput;
    }
  }
  // From here on each way out goes through CloseCaptures, and a new early return must do the same.
  CaptureSet captures;
  if (!MapCaptures(paths, &captures, &error)) {
    CloseCaptures(&captures);
    std::fprintf(err, "jxqcapture: %s\n", error.c_str());
    return kBadInput;
  }
  SearchResult result;
  RunSearch(captures, plan, &result);
  // CSV stays a clean table for other programs; the count goes beside it.
  if (options.csv) std::fprintf(err, "%s\n", CountLine(result).c_str());
  PrintMatches(captures, *options.type, options.build, result, options.csv, out);
  // This has to follow the printing: the result holds only offsets, and PrintMatches reads the
  // values from the mapped bytes.
  CloseCaptures(&captures);
  // A search that finds nothing also ends with 0.
  return 0;
}

}  // namespace jxqcapture
