/*
 * Reads the name lists, has the import assembly made from them and writes it out, with one flag
 * and one error string carrying the first failure to a single exit.
 */
#include <string>

#include "commands.h"
#include "import_assembly.h"
#include "whole_file.h"

namespace jxqpack {
namespace {

bool ReadNames(const std::string& path, std::vector<std::string>* names, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  *names = ParseNameList(std::string(bytes.begin(), bytes.end()));
  return true;
}

}  // namespace

int ImportsCommand(const ImportsOptions& options, std::FILE* out, std::FILE* err) {
  std::vector<std::string> undefined, provided, more;
  std::string error, assembly;
  bool fine = ReadNames(options.undefinedList, &undefined, &error);
  for (const std::string& list : options.provided) {
    // Once a step has failed no further list is read, so error keeps the first reason. ReadNames
    // replaces the contents of more, so lists do not pile up in it.
    fine = fine && ReadNames(list, &more, &error);
    provided.insert(provided.end(), more.begin(), more.end());
  }
  // The output is written only after the whole assembly has been made.
  fine = fine && WriteImportAssembly(undefined, provided, &assembly, &error) &&
         WriteWholeFile(options.output, assembly.data(), assembly.size(), &error);
  if (!fine) {
    std::fprintf(err, "jxqpack imports: %s\n", error.c_str());
    return 2;
  }
  std::fprintf(out, "%s: the module's imports and exports\n", options.output.c_str());
  return 0;
}

}  // namespace jxqpack
