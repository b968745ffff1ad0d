// The module information record that the firmware loader reads.
#include "module/module_info.h"

extern "C" {
const ModuleInfo module_info = {ModuleInfo::kKernelMode, {0, 1}, "JXQFrobnicator", 0};
}
