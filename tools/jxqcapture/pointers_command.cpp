// "jxqcapture pointers": the pointer paths that lead to a value in every
// boot's capture, from the value's address in each.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "capture_files.h"
#include "command_line.h"
#include "commands.h"
#include "path_text.h"
#include "pointer_scan.h"
#include "search_engine.h"
#include "search_report.h"

namespace jxqcapture {
namespace {

// A plain word gives a path alone, which may be a folder of captures. An --at pair gives both
// fields, and its path must then resolve to exactly one file.
struct CaptureInput {
  std::string path;
  std::string address;  // the value's build-1 address as typed; empty: the capture only filters
};

// The addresses a path may start at, which InBase reads through the scan's context pointer. The
// bounds stay as typed, and each start is translated to build-1 form before it is compared with
// them.
struct BaseRange {
  uint32_t low = kUserMemoryStart;  // build-1 form, inclusive
  uint32_t high = kUserMemoryEnd;
  // PointersCommand copies this from --build once all words are parsed, because --build may come
  // after --base.
  int build = 1;
};

struct PointersOptions {
  std::vector<CaptureInput> captures;
  int depth = 3;
  uint32_t maxOffset = 0x1000;
  BaseRange base;
  int build = 1;
  bool csv = false;
  uint64_t limit = 100;
  int threads = 0;
};

// Splits at the first dash and takes both ends as inclusive, so FROM equal to TO allows a single
// address. On failure low may already be overwritten, which does no harm as the caller drops the
// options.
bool ParseBase(const std::string& text, BaseRange* base, std::string* error) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    *error = "--base takes a range FROM-TO of hexadecimal addresses, as in 08800000-08C00000";
    return false;
  }
  if (!ParseUserAddress(text.substr(0, dash), &base->low, error) ||
      !ParseUserAddress(text.substr(dash + 1), &base->high, error)) {
    return false;
  }
  if (base->low > base->high) {
    *error = "--base " + text + " ends before it starts";
    return false;
  }
  return true;
}

// Each name here needs its own branch in ParseOptions: the last branch there tests no name and
// reads whatever is left as --build.
constexpr const char* kValueOptions[] = {"--depth", "--offset", "--base", "--limit", "--jobs", "--build"};

bool TakesValue(const std::string& word) {
  for (const char* option : kValueOptions) {
    if (word == option) return true;
  }
  return false;
}

// Words are taken from left to right, so a repeated option overwrites its earlier value while
// captures add up in the order given. TakesValue is asked before the check for a following word,
// so a misspelt option at the end is called unknown and not short of a value.
bool ParseOptions(const std::vector<std::string>& words, PointersOptions* options, std::string* error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    int64_t number = 0;
    if (word.rfind("--", 0) != 0) {
      options->captures.push_back({word, ""});
    } else if (word == "--csv") {
      options->csv = true;
    } else if (word == "--at") {
      // Both words must exist and neither may look like an option. With "--at a.bin 08BC0108"
      // alone, i is 0 and the size 3, so 2 >= 3 is false and the pair is taken; i then moves to 2
      // and the loop's step goes past the address.
      if (i + 2 >= words.size() || words[i + 1].rfind("--", 0) == 0 || words[i + 2].rfind("--", 0) == 0) {
        *error = "--at needs a capture file and the value's address in it";
        return false;
      }
      options->captures.push_back({words[i + 1], words[i + 2]});
      i += 2;
    } else if (!TakesValue(word)) {
      *error = "unknown option " + word;
      return false;
    } else if (i + 1 >= words.size()) {
      *error = word + " needs a value";
      return false;
    } else if (word == "--depth") {
      if (!ParseCount(words[++i], 1, kMaxPathDepth, &number)) {
        *error = "--depth takes a number of hops from 1 to 4";
        return false;
      }
      options->depth = static_cast<int>(number);
    } else if (word == "--offset") {
      if (!ParseHex(words[++i], kMaxPathOffset, &options->maxOffset)) {
        *error = "--offset takes the largest offset a hop may add, in hexadecimal from 0 to 10000";
        return false;
      }
    } else if (word == "--base") {
      if (!ParseBase(words[++i], &options->base, error)) return false;
    } else if (word == "--limit") {
      if (!ParseLimitOption(words[++i], "paths", &options->limit, error)) return false;
    } else if (word == "--jobs") {
      if (!ParseJobsOption(words[++i], &options->threads, error)) return false;
    } else if (!ParseBuildOption(words[++i], &options->build, error)) {
      return false;
    }
  }
  return true;
}

// The files, each a capture of its own, and the value's console address in
// each (0 where it only filters).
bool ResolveInputs(const PointersOptions& options, std::vector<std::string>* paths, std::vector<uint32_t>* targets,
                   std::string* error) {
  // Counts the captures with an address; an --at input adds exactly one path, so inputs and
  // captures agree here.
  int located = 0;
  for (const CaptureInput& input : options.captures) {
    std::vector<std::string> resolved;
    if (!ResolveCapturePaths({input.path}, &resolved, error)) return false;
    if (!input.address.empty() && resolved.size() != 1) {
      *error = "--at takes one capture file, not the folder " + input.path;
      return false;
    }
    uint32_t address = 0;
    if (!input.address.empty()) {
      if (!ParseUserAddress(input.address, &address, error)) return false;
      // The address is typed in build-1 form, but the scan compares it with pointers read from the
      // capture, so it has to be in the running build's form.
      address = RunningAddress(address, options.build);
      ++located;
    }
    for (const std::string& path : resolved) {
      // The two lists grow together: ScanPointers looks up targets[k] for capture k, so a path
      // without its target would shift the addresses of all later captures.
      paths->push_back(path);
      targets->push_back(address);
    }
  }
  // The scan keeps its picks and cursors in arrays of kMaxCaptures entries, so the number of
  // captures must be bounded before it runs.
  if (paths->size() > kMaxCaptures) {
    *error = std::to_string(paths->size()) + " captures given; the console takes at most 10";
    return false;
  }
  // A path is recognised by its first word standing at the same address in the captures that have
  // one. With a single address there would be nothing to compare, and each chain of pointers to
  // the value would pass.
  if (located < 2) {
    *error = "pointers needs the value's address in captures of two boots or more: --at FILE ADDRESS for each";
    return false;
  }
  return true;
}

// TakePath calls this for the start of a complete path only, so the range does not limit the
// pointers in between. The context must point to a BaseRange.
bool InBase(uint32_t start, const void* context) {
  const BaseRange& base = *static_cast<const BaseRange*>(context);
  const uint32_t shown = Build1Address(start, base.build);
  return shown >= base.low && shown <= base.high;
}

// With 250 paths and 100 listed this gives "250 paths, the first 100 listed". When the scan was
// cut, the count covers only what was found among the partial paths it kept.
std::string CountLine(const PointerScanResult& result, size_t listed) {
  const size_t count = result.paths.size();
  std::string line = std::to_string(count) + (count == 1 ? " path" : " paths");
  if (listed < count) line += ", the first " + std::to_string(listed) + " listed";
  if (result.cutAtDepth != 0) {
    line += "; the scan kept " + std::to_string(kMaxPartialPaths) + " partial paths at hop " +
            std::to_string(result.cutAtDepth) + " and dropped the rest, so there may be more";
  }
  return line;
}

// The caller keeps listed within the number of paths. The texts are made first because the path
// column takes the width of the longest one.
void PrintPaths(const CaptureSet& captures, int build, const PointerScanResult& result, size_t listed, bool csv,
                std::FILE* out) {
  std::vector<std::string> texts;
  size_t width = 4;  // "path"
  for (size_t i = 0; i < listed; ++i) {
    texts.push_back(PathText(result.paths[i], build));
    width = std::max(width, texts.back().size());
  }
  // Each capture's column: where the path ends in it.
  auto ends = [&](size_t i, int k) {
    // FollowPath's 0 for a broken path does not reach this subtraction: a path ends at the given
    // address where a capture has one, and the scan has dropped those that fail in the others.
    return ShownAddress(FollowPath(captures.bytes[k], result.paths[i]) - kUserMemoryStart, build);
  };
  if (csv) {
    std::fputs("path", out);
    for (int k = 1; k <= captures.count; ++k) std::fprintf(out, ",capture%d", k);
    std::fputc('\n', out);
    for (size_t i = 0; i < listed; ++i) {
      std::fputs(texts[i].c_str(), out);
      for (int k = 0; k < captures.count; ++k) std::fprintf(out, ",%s", ends(i, k).c_str());
      std::fputc('\n', out);
    }
    return;
  }
  std::fprintf(out, "%s\n", CountLine(result, listed).c_str());
  // The table has no heading when nothing is listed, whereas CSV keeps its header row even then.
  if (listed == 0) return;
  std::fprintf(out, "%-*s", static_cast<int>(width), "path");
  for (int k = 1; k <= captures.count; ++k) std::fprintf(out, "  capture%d", k);
  std::fputc('\n', out);
  for (size_t i = 0; i < listed; ++i) {
    std::fprintf(out, "%-*s", static_cast<int>(width), texts[i].c_str());
    for (int k = 0; k < captures.count; ++k) {
      // Ends are right-aligned under their own heading, which is 8 characters wide for capture1
      // and 9 for capture10.
      const int column = static_cast<int>(std::string("capture" + std::to_string(k + 1)).size());
      std::fprintf(out, "  %*s", column, ends(i, k).c_str());
    }
    std::fputc('\n', out);
  }
}

}  // namespace

// Options and inputs are checked before any capture is mapped, so those refusals have nothing to
// close. Finding no path still returns 0.
int PointersCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err) {
  PointersOptions options;
  std::string error;
  std::vector<std::string> paths;
  PointerScanPlan plan;
  if (!ParseOptions(words, &options, &error) || !ResolveInputs(options, &paths, &plan.targets, &error)) {
    return Refuse(err, error);
  }
  CaptureSet captures;
  if (!MapCaptures(paths, &captures, &error)) return Refuse(err, error);
  options.base.build = options.build;
  plan.depth = options.depth;
  plan.maxOffset = options.maxOffset;
  plan.threads = options.threads;
  plan.startAllowed = InBase;
  // The plan holds only a pointer, so options must outlive the ScanPointers call.
  plan.context = &options.base;
  PointerScanResult result;
  ScanPointers(captures, plan, &result);
  // Listed by the start as the console shows it, which a build-2 capture's
  // translation may order differently from its own addresses.
  std::stable_sort(result.paths.begin(), result.paths.end(), [&](const PointerPath& a, const PointerPath& b) {
    // Paths equal in depth and start keep the order by offsets that ScanPointers gave them, which
    // is why the sort has to be stable.
    if (a.depth != b.depth) return a.depth < b.depth;
    return Build1Address(a.start, options.build) < Build1Address(b.start, options.build);
  });
  // The smaller number is taken in 64 bits before narrowing: a limit of 100 with 37 paths lists
  // 37.
  const size_t listed = static_cast<size_t>(std::min<uint64_t>(options.limit, result.paths.size()));
  if (options.csv) std::fprintf(err, "%s\n", CountLine(result, listed).c_str());
  PrintPaths(captures, options.build, result, listed, options.csv, out);
  CloseCaptures(&captures);
  return 0;
}

}  // namespace jxqcapture
