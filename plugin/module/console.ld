/* The console module's image, laid out from address 0 in the order that
   the packer copies into the one loadable segment: code, import stubs, the
   export and import tables, the module record, the tables' names and NIDs,
   constants, data, and the zeroed data last (no file bytes). Linked with
   -q, so every section keeps its relocations for the console's loader. */
OUTPUT_FORMAT("elf32-tradlittlemips")
OUTPUT_ARCH(mips)
ENTRY(module_start)

SECTIONS
{
  . = 0;
  .text : { *(.text .text.*) }
  .sceStub.text : { KEEP(*(.sceStub.text)) }
  .lib.ent : {
    __lib_ent_top = .;
    KEEP(*(.lib.ent))
    __lib_ent_bottom = .;
  }
  .lib.stub : {
    __lib_stub_top = .;
    KEEP(*(.lib.stub))
    __lib_stub_bottom = .;
  }
  .rodata.sceModuleInfo ALIGN(16) : { KEEP(*(.rodata.sceModuleInfo)) }
  .rodata.sceResident : { KEEP(*(.rodata.sceResident)) }
  .rodata.sceNid : { KEEP(*(.rodata.sceNid)) }
  .rodata : {
    *(.rodata .rodata.*)
    /* Nothing on the console runs static constructors or destructors: the
       plug-in has none, and a change that adds one fails here. */
    __constructors_start = .;
    *(.init_array .init_array.* .ctors .ctors.* .fini_array .fini_array.* .dtors .dtors.*)
    __constructors_end = .;
  }
  .data : { *(.data .data.* .sdata .sdata.*) }
  /* Nothing is gp-relative (-G0), so this only has to lie near the image. */
  _gp = ALIGN(16) + 0x7ff0;
  .bss : { *(.bss .bss.* .sbss .sbss.* .scommon COMMON) }

  /DISCARD/ : {
    *(.comment) *(.pdr) *(.MIPS.abiflags) *(.gnu.attributes) *(.reginfo) *(.note.*)
    *(.eh_frame) *(.mdebug.*) *(.gcc_compiled_long32)
  }
}
ASSERT(__constructors_end == __constructors_start,
       "the module has static constructors or destructors, which nothing on the console runs")
