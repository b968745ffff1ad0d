// Fuzz target for what the installer reads from outside: its own
// executable's layout (program image headers and version trailer) and
// DevHook's boot configuration text. Each input is read both ways and the
// results are checked against the rules the installer relies on.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "boot_config.h"
#include "executable_layout.h"
#include "toolkit_string_list.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckLayout(const uint8_t* data, size_t size) {
  size_t headLength = size < kImageHeadSize ? size : kImageHeadSize;
  const uint8_t* trailer = size >= kTrailerSize ? data + size - kTrailerSize : nullptr;
  ExecutableLayout layout{};
  if (ReadExecutableLayout(data, headLength, static_cast<int64_t>(size), trailer, layout) != LayoutFault::kNone) return;
  Check(layout.moduleOffset > 0 && layout.moduleSize > 0);
  Check(layout.moduleOffset + layout.moduleSize + static_cast<int64_t>(kTrailerSize) == static_cast<int64_t>(size));
  Check(!layout.version.empty() && layout.version.size() <= kTrailerSize);
}

void CheckBootConfig(const uint8_t* data, size_t size) {
  StringList lines;
  SplitLines(reinterpret_cast<const char*>(data), size, lines);
  bool hasDevHook = EditBootConfig(lines);
  size_t moduleLines = 0;
  for (size_t i = 0; i < lines.size(); i++) {
    Check(lines[i].find_first_of("\r\n") == std::string::npos);
    Check(lines[i] != "ms0:/dh/kd/frobnicator.prx");
    if (lines[i] != kModuleLine) continue;
    moduleLines++;
    Check(i > 0 && (lines[i - 1] == "ms0:/dh/kd/devhook.prx" || lines[i - 1] == "/kd/devhook.prx #DEVHOOK"));
  }
  Check(moduleLines == (hasDevHook ? 1u : 0u));

  std::string saved = JoinLines(lines);
  StringList reloaded;
  SplitLines(saved.data(), saved.size(), reloaded);
  Check(reloaded == lines);
  EditBootConfig(reloaded);
  Check(JoinLines(reloaded) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckLayout(data, size);
  CheckBootConfig(data, size);
  return 0;
}
