// The module's import and export tables as GNU assembly, from the symbols
// the linked plug-in leaves undefined: one 8-byte stub per call, named with
// the call's C name, one import entry per library used, the NIDs, the
// library names, and the system export entry for module_start, module_stop
// and module_info.
#pragma once

#include <string>
#include <vector>

namespace jxqpack {

// The names of a list file: one a line, blank lines skipped; a line as
// `nm -u` prints it ("         U memcpy") gives the name after the "U".
std::vector<std::string> ParseNameList(const std::string& text);

// Writes the assembly for `undefined` (minus the names in `provided`, which
// another library of the link defines, and the link script's own symbols)
// into *assembly. False, with a one-line *error naming them, when some of
// the names are no call of a known console library.
bool WriteImportAssembly(const std::vector<std::string>& undefined, const std::vector<std::string>& provided,
                         std::string* assembly, std::string* error);

}  // namespace jxqpack
