// DevHook's boot configuration files: one module path per line. The
// installer lists its module right after DevHook's own entry.
#pragma once

#include "toolkit_string_list.h"

constexpr const char* kModuleLine = "ms0:/dh/kd/jxqfrobnicator.prx";

// Removes every entry of the module, the current and the older one, then
// lists the module right after DevHook's first entry. Lines are compared
// whole and case-sensitively. Returns false when there is no DevHook entry;
// the module is then left out.
bool EditBootConfig(StringList& lines);
