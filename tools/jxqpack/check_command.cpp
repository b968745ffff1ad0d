/*
 * Reads one module, parses it as ELF and runs the structure and instruction checks, which share
 * one report. The report's list of problems alone decides between exit codes 0 and 1, and the
 * summary is printed only when that list is empty.
 */
#include "commands.h"
#include "elf_file.h"
#include "module_check.h"
#include "whole_file.h"

namespace jxqpack {
namespace {

// Enough lines to see what is wrong without burying the build log.
constexpr size_t kProblemLines = 40;

}  // namespace

int CheckCommand(const std::string& module, std::FILE* out, std::FILE* err) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadWholeFile(module, &bytes, &error)) {
    std::fprintf(err, "jxqpack check: %s\n", error.c_str());
    return 2;
  }
  ElfFile elf;
  CheckReport report;
  // A file that can be read but not parsed counts as a problem of the module, so it ends with 1,
  // not 2. The two checks need a parsed file and are skipped.
  if (!ParseElf(std::move(bytes), &elf, &error)) {
    report.problems.push_back(error);
  } else {
    CheckModuleStructure(elf, &report);
    CheckModuleInstructions(elf, &report);
  }
  if (!report.problems.empty()) {
    // With 45 problems, 40 are printed, then "and 5 more problems"; the closing line still counts
    // 45.
    for (size_t i = 0; i < report.problems.size() && i < kProblemLines; ++i) {
      std::fprintf(err, "jxqpack check: %s: %s\n", module.c_str(), report.problems[i].c_str());
    }
    if (report.problems.size() > kProblemLines) {
      std::fprintf(err, "jxqpack check: %s: and %zu more problems\n", module.c_str(),
                   report.problems.size() - kProblemLines);
    }
    std::fprintf(err, "jxqpack check: %s: not a module the console can load (%zu problem%s)\n", module.c_str(),
                 report.problems.size(), report.problems.size() == 1 ? "" : "s");
    return 1;
  }
  for (const std::string& line : report.summary) std::fprintf(out, "%s: %s\n", module.c_str(), line.c_str());
  std::fprintf(out, "%s: loads as the console's loader reads it; every instruction in the processor's subset\n",
               module.c_str());
  return 0;
}

}  // namespace jxqpack
