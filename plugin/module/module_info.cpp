// The module information record that the firmware loader reads.
#include "module/module_info.h"

#if defined(JXQ_CONSOLE)
// Defined by the console link script (plugin/module/console.ld).
extern "C" const char _gp[], __lib_ent_top[], __lib_ent_bottom[], __lib_stub_top[], __lib_stub_bottom[];

// In a section of its own, which the loader looks up by name; the link
// script aligns it to 16 bytes.
extern "C" {
__attribute__((section(".rodata.sceModuleInfo"), used)) const ModuleInfo module_info = {
    ModuleInfo::kKernelMode, {0, 1}, "JXQFrobnicator", 0, _gp, __lib_ent_top, __lib_ent_bottom, __lib_stub_top,
    __lib_stub_bottom};
}
#else
extern "C" {
const ModuleInfo module_info = {ModuleInfo::kKernelMode, {0, 1}, "JXQFrobnicator", 0};
}
#endif
