// Editing DevHook's boot configuration lines.
#include "boot_config.h"

#include <algorithm>

namespace {

const char* const kModuleEntries[] = {kModuleLine, "ms0:/dh/kd/frobnicator.prx"};
const char* const kDevHookEntries[] = {"ms0:/dh/kd/devhook.prx", "/kd/devhook.prx #DEVHOOK"};

bool IsOneOf(const std::string& line, const char* const (&entries)[2]) {
  return line == entries[0] || line == entries[1];
}

}  // namespace

bool EditBootConfig(StringList& lines) {
  // Erasing invalidates iterators, so the removal comes before the search for DevHook's entry. It
  // also means a second edit of the same lines leaves them unchanged.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return IsOneOf(line, kModuleEntries); }),
              lines.end());
  auto devHook = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& line) { return IsOneOf(line, kDevHookEntries); });
  if (devHook == lines.end()) return false;
  // devHook is a real entry here, so devHook + 1 is at most the end, where insert appends.
  lines.insert(devHook + 1, kModuleLine);
  return true;
}
