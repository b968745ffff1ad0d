# Console modules made with Debian's mipsel cross tools: the plug-in's
# jxqfrobnicator.prx for the console itself (jxq_console_module) and the
# small modules of the packer's tests (cmake/console-test-module.cmake),
# both through the same link steps (jxq_console_link):
#
#   1. the objects joined by ld -r into NAME.o;
#   2. its undefined symbols (nm -u), less those that a linked library
#      defines, made into import stubs and tables by jxqpack imports, which
#      fails on any symbol that is no known kernel call;
#   3. NAME.o, the tables and the libraries linked at address 0 by a
#      console link script, relocations kept (ld -q);
#   4. the console's relocatable module made of that by jxqpack pack.
#
# No C library and no C++ runtime are linked, so every symbol that the
# plug-in needs beyond the kernel's calls and the soft double-precision
# helpers fails step 2 by name.

include(${CMAKE_CURRENT_LIST_DIR}/console-flags.cmake)
find_program(JXQ_MIPSEL_GXX mipsel-linux-gnu-g++)
find_program(JXQ_MIPSEL_GCC mipsel-linux-gnu-gcc)
find_program(JXQ_MIPSEL_AS mipsel-linux-gnu-as)
find_program(JXQ_MIPSEL_LD mipsel-linux-gnu-ld)
find_program(JXQ_MIPSEL_NM mipsel-linux-gnu-nm)
if(NOT JXQ_MIPSEL_GXX OR NOT JXQ_MIPSEL_GCC OR NOT JXQ_MIPSEL_AS OR NOT JXQ_MIPSEL_LD OR NOT JXQ_MIPSEL_NM)
  message(FATAL_ERROR "console modules need Debian's g++-mipsel-linux-gnu (scripts/setup installs it)")
endif()
set(JXQ_CONSOLE_AS_FLAGS -march=mips2 -mabi=eabi -msingle-float -mno-pdr)
# The console flags without the C++-only ones, which C warns about.
set(JXQ_CONSOLE_C_FLAGS ${JXQ_CONSOLE_FLAGS})
list(REMOVE_ITEM JXQ_CONSOLE_C_FLAGS -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit)

# jxq_console_link(NAME DIR LINK_SCRIPT OBJECTS object... [LIBRARIES
# library...] [PROVIDED list...]): steps 1 to 4 into DIR/NAME.o,
# NAME.undefined, NAME_imports.S, NAME_imports.obj, NAME.elf and NAME.prx.
# Each PROVIDED list names, one a line, what a library among LIBRARIES
# defines.
function(jxq_console_link name dir link_script)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "OBJECTS;LIBRARIES;PROVIDED")
  set(stem ${dir}/${name})
  add_custom_command(OUTPUT ${stem}.o ${stem}.undefined
    COMMAND ${JXQ_MIPSEL_LD} -r -o ${stem}.o ${arg_OBJECTS}
    COMMAND sh -c "\"$0\" -u \"$1\" > \"$2\"" ${JXQ_MIPSEL_NM} ${stem}.o ${stem}.undefined
    DEPENDS ${arg_OBJECTS}
    COMMENT "Joining the objects of ${name} for the console"
    VERBATIM)
  set(provided)
  foreach(list ${arg_PROVIDED})
    list(APPEND provided --provided ${list})
  endforeach()
  add_custom_command(OUTPUT ${stem}_imports.obj
    COMMAND jxqpack imports --out ${stem}_imports.S ${provided} ${stem}.undefined
    COMMAND ${JXQ_MIPSEL_AS} ${JXQ_CONSOLE_AS_FLAGS} -o ${stem}_imports.obj ${stem}_imports.S
    DEPENDS jxqpack ${stem}.undefined ${arg_PROVIDED}
    COMMENT "Writing the import and export tables of ${name}"
    VERBATIM)
  add_custom_command(OUTPUT ${stem}.prx
    COMMAND ${JXQ_MIPSEL_LD} -nostdlib -q -T ${link_script} -o ${stem}.elf
            ${stem}.o ${stem}_imports.obj ${arg_LIBRARIES}
    COMMAND jxqpack pack ${stem}.elf ${stem}.prx
    DEPENDS jxqpack ${link_script} ${stem}.o ${stem}_imports.obj ${arg_LIBRARIES}
    COMMENT "Linking and packing ${name} for the console"
    VERBATIM)
endfunction()

# jxq_console_module(TARGET OUTPUT): the target that makes the plug-in's
# console module as the file OUTPUT from every plug-in source
# (JXQ_PLUGIN_SOURCES), compiled with the console flags and every
# diagnostic but the assembler's odd float register note failing the build
# (scripts/console-compile), linked with the soft double-precision helpers
# (scripts/build-softfp) by plugin/module/console.ld, and read back by
# jxqpack check. Its intermediate files go to <OUTPUT's folder>/console-module/.
function(jxq_console_module target output)
  get_filename_component(output_dir ${output} DIRECTORY)
  set(dir ${output_dir}/console-module)
  set(source_root ${PROJECT_SOURCE_DIR})
  set(compile ${source_root}/scripts/console-compile)
  set(flags_file ${source_root}/cmake/console-flags.cmake)

  get_property(sources GLOBAL PROPERTY JXQ_PLUGIN_SOURCES)
  set(objects)
  foreach(source ${sources})
    file(RELATIVE_PATH name ${source_root}/plugin ${source})
    set(object ${dir}/objects/${name}.o)
    get_filename_component(object_dir ${object} DIRECTORY)
    file(MAKE_DIRECTORY ${object_dir})
    add_custom_command(OUTPUT ${object}
      COMMAND ${compile} ${JXQ_MIPSEL_GXX} -std=c++20 ${JXQ_CONSOLE_FLAGS} -Wall -Wextra -Werror
              -I${source_root}/plugin -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} ${compile} ${flags_file}
      DEPFILE ${object}.d
      COMMENT "Compiling ${name} for the console"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()

  set(softfp ${dir}/softfp/libjxqsoftfp.a)
  add_custom_command(OUTPUT ${softfp} ${dir}/softfp-symbols.txt
    COMMAND ${source_root}/scripts/build-softfp ${dir}/softfp
    COMMAND sh -c "\"$0\" -g --defined-only \"$1\" | awk 'NF == 3 { print $3 }' > \"$2\""
            ${JXQ_MIPSEL_NM} ${softfp} ${dir}/softfp-symbols.txt
    DEPENDS ${source_root}/scripts/build-softfp ${source_root}/plugin/module/count_leading_zeros.c
            ${source_root}/plugin/module/count_trailing_zeros.c ${flags_file}
    COMMENT "Building the soft double-precision helpers for the console"
    VERBATIM)

  jxq_console_link(jxqfrobnicator ${dir} ${source_root}/plugin/module/console.ld
    OBJECTS ${objects} LIBRARIES ${softfp} PROVIDED ${dir}/softfp-symbols.txt)
  # Checked beside the intermediate files first, so that a module that
  # fails its check is never left at OUTPUT.
  add_custom_command(OUTPUT ${output}
    COMMAND jxqpack check ${dir}/jxqfrobnicator.prx
    COMMAND ${CMAKE_COMMAND} -E copy ${dir}/jxqfrobnicator.prx ${output}
    DEPENDS jxqpack ${dir}/jxqfrobnicator.prx
    COMMENT "Checking the console module ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
