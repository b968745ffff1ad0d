/* The module information record of a console test module written in C:
   kernel mode, version 1.0, its name, and the link script's global pointer
   and table bounds, in the section where the console's loader looks for it. */
#ifndef JXQ_CONSOLE_MODULE_RECORD_H
#define JXQ_CONSOLE_MODULE_RECORD_H

struct ModuleInfo {
  unsigned short attributes;
  unsigned char version[2];
  char name[28];
  const void* gp;
  const void* exports;
  const void* exportsEnd;
  const void* imports;
  const void* importsEnd;
};

extern const char _gp[], __lib_ent_top[], __lib_ent_bottom[], __lib_stub_top[], __lib_stub_bottom[];

#define CONSOLE_MODULE_RECORD(name)                                                                         \
  const struct ModuleInfo module_info __attribute__((section(".rodata.sceModuleInfo"), aligned(16))) = { \
      0x1000, {0, 1}, name, _gp, __lib_ent_top, __lib_ent_bottom, __lib_stub_top, __lib_stub_bottom}

#endif
