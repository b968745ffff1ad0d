/*
 * Turns undefined symbol names into assembler source. Each name is first sorted into imports or
 * unknown, and text is generated only when none is unknown. The imports are then grouped by
 * library, and each library used gets its name, NIDs, stubs and import entry, in separate sections
 * tied together by local labels. The NIDs and stubs of a library must run in the same order, which
 * holds because both loops walk the same list of indexes.
 */
#include "import_assembly.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "console_libraries.h"
#include "nid.h"

namespace jxqpack {
namespace {

// Entry sizes in 4-byte words, which each entry states about itself, so they must change with the
// directives. An import entry is a word, two halfwords, two bytes with a halfword, and two more
// words: 20 bytes, or 5.
constexpr int kImportEntryWords = 5;
constexpr int kExportEntryWords = 4;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The digits are a minimum width filled with zeros: 0x1A2B comes out as 0x00001A2B by default.
std::string Hex(uint32_t value, int digits = 8) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// The calls of each library that the module uses, in the library's order.
std::vector<std::vector<int>> UsedCalls(const std::vector<std::string>& imports) {
  // There is one list per library, left empty when nothing of it is used. Indexes follow the
  // library's table, not the order of the imports: "memcpy" before "memset" still gives 0, 1.
  std::vector<std::vector<int>> used(ConsoleLibraryCount());
  for (int l = 0; l < ConsoleLibraryCount(); ++l) {
    const ConsoleLibrary& library = ConsoleLibraryAt(l);
    for (int c = 0; c < library.callCount; ++c) {
      if (Contains(imports, library.calls[c])) used[l].push_back(c);
    }
  }
  return used;
}

void WriteSystemExports(std::ostringstream& out) {
  out << "\n# The system library's NIDs and addresses, and its export entry.\n"
         "\t.section .rodata.sceResident,\"a\",@progbits\n\t.align 2\n.Lsystem_exports:\n";
  // All three NIDs come before the three addresses, so the address of an export stands 12 bytes
  // after its NID.
  for (const char* name : kSystemExports) out << "\t.word " << Hex(NidOf(name)) << "\t# " << name << "\n";
  for (const char* name : kSystemExports) out << "\t.word " << name << "\n";
  out << "\t.section .lib.ent,\"a\",@progbits\n\t.align 2\n"
         "\t.word 0\n"
      << "\t.hword 0x0000, " << Hex(kSystemExportAttributes, 4) << "\n"
      << "\t.byte " << kExportEntryWords << ", " << kSystemExportVariables << "\n"
      << "\t.hword " << kSystemExportFunctions << "\n"
      << "\t.word .Lsystem_exports\n";
}

void WriteLibrary(std::ostringstream& out, int index, const std::vector<int>& calls) {
  const ConsoleLibrary& library = ConsoleLibraryAt(index);
  const std::string label = ".L" + std::string(library.name);
  out << "\n# " << library.name << "\n"
      << "\t.section .rodata.sceResident,\"a\",@progbits\n"
      << label << "_name:\n\t.asciz \"" << library.name << "\"\n"
      << "\t.section .rodata.sceNid,\"a\",@progbits\n\t.align 2\n"
      << label << "_nids:\n";
  for (int c : calls) out << "\t.word " << Hex(NidOf(library.calls[c])) << "\t# " << library.calls[c] << "\n";
  out << "\t.section .sceStub.text,\"ax\",@progbits\n\t.align 2\n" << label << "_stubs:\n";
  // Each stub is two 4-byte instructions, so the third call's stub starts 16 bytes after the stubs
  // label, matching the third NID.
  for (int c : calls) {
    const char* call = library.calls[c];
    out << "\t.globl " << call << "\n\t.type " << call << ", @function\n"
        << call << ":\n\tjr $ra\n\tnop\n\t.size " << call << ", 8\n";
  }
  out << "\t.section .lib.stub,\"a\",@progbits\n\t.align 2\n"
      << "\t.word " << label << "_name\n"
      << "\t.hword 0x0000, " << Hex(library.attributes, 4) << "\n"
      << "\t.byte " << kImportEntryWords << ", 0\n"
      << "\t.hword " << calls.size() << "\n"
      << "\t.word " << label << "_nids\n"
      << "\t.word " << label << "_stubs\n";
}

}  // namespace

std::vector<std::string> ParseNameList(const std::string& text) {
  std::vector<std::string> names;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first, second;
    if (!(words >> first)) continue;
    // "U memcpy" and "memcpy" both give "memcpy". A line with only "U" gives "U", as there is no
    // second word to read.
    names.push_back(first == "U" && (words >> second) ? second : first);
  }
  return names;
}

bool WriteImportAssembly(const std::vector<std::string>& undefined, const std::vector<std::string>& provided,
                         std::string* assembly, std::string* error) {
  std::vector<std::string> imports, unknown;
  for (const std::string& name : undefined) {
    // Provided names are tested first, so a memcpy defined by another library of the link is not
    // imported as well. Repeats are dropped, which keeps each name once in the error message.
    if (Contains(provided, name) || IsLinkScriptSymbol(name) || Contains(imports, name) || Contains(unknown, name))
      continue;
    bool known = false;
    for (int l = 0; l < ConsoleLibraryCount() && !known; ++l) known = FindCall(ConsoleLibraryAt(l), name) >= 0;
    (known ? imports : unknown).push_back(name);
  }
  // Unknown names are gathered before failing, so one error lists them all, and *assembly is left
  // untouched.
  if (!unknown.empty()) {
    std::string names;
    for (const std::string& name : unknown) names += (names.empty() ? "" : ", ") + name;
    *error = "not a call of any console kernel library the module may import: " + names;
    return false;
  }
  std::ostringstream out;
  // With noreorder the assembler adds no delay-slot nop of its own after jr; the stubs write
  // theirs, and a second one would break their 8-byte size.
  out << "# The module's import stubs and tables and its system exports, written by jxqpack.\n"
         "\t.set noreorder\n";
  WriteSystemExports(out);
  const std::vector<std::vector<int>> used = UsedCalls(imports);
  for (int l = 0; l < ConsoleLibraryCount(); ++l) {
    if (!used[l].empty()) WriteLibrary(out, l, used[l]);
  }
  *assembly = out.str();
  return true;
}

}  // namespace jxqpack
