# The console module, jxqfrobnicator.prx for the console itself, made from the
# plug-in's sources (JXQ_PLUGIN_SOURCES) with Debian's mipsel cross tools:
#
#   1. every source compiled with the console flags, warnings as errors
#      (scripts/console-compile), and the objects joined by ld -r into
#      plugin.o;
#   2. its undefined symbols, less those the soft double-precision helpers
#      define (scripts/build-softfp), made into import stubs and tables by
#      jxqpack imports, which fails on any symbol that is no known kernel
#      call;
#   3. plugin.o, the tables and the helpers linked at address 0 by the
#      console link script (plugin/module/console.ld), relocations kept;
#   4. the console's relocatable module made of that by jxqpack pack, and
#      read back by jxqpack check.
#
# No C library and no C++ runtime are linked, so every symbol that the
# plug-in needs beyond the kernel's calls fails step 2 by name.

include(${CMAKE_CURRENT_LIST_DIR}/console-flags.cmake)

# jxq_console_module(TARGET OUTPUT): the target that makes the module file
# OUTPUT; its intermediate files go to <OUTPUT's folder>/console-module/.
function(jxq_console_module target output)
  find_program(JXQ_CONSOLE_CXX mipsel-linux-gnu-g++)
  find_program(JXQ_CONSOLE_LD mipsel-linux-gnu-ld)
  find_program(JXQ_CONSOLE_NM mipsel-linux-gnu-nm)
  find_program(JXQ_CONSOLE_AS mipsel-linux-gnu-as)
  if(NOT JXQ_CONSOLE_CXX OR NOT JXQ_CONSOLE_LD OR NOT JXQ_CONSOLE_NM OR NOT JXQ_CONSOLE_AS)
    message(FATAL_ERROR "the console module needs Debian's g++-mipsel-linux-gnu (scripts/setup installs it)")
  endif()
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
      COMMAND ${compile} ${JXQ_CONSOLE_CXX} -std=c++20 ${JXQ_CONSOLE_FLAGS} -Wall -Wextra -Werror
              -I${source_root}/plugin -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} ${compile} ${flags_file}
      DEPFILE ${object}.d
      COMMENT "Compiling ${name} for the console"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()

  add_custom_command(OUTPUT ${dir}/plugin.o ${dir}/undefined.txt
    COMMAND ${JXQ_CONSOLE_LD} -r -o ${dir}/plugin.o ${objects}
    COMMAND sh -c "\"$0\" -u \"$1\" > \"$2\"" ${JXQ_CONSOLE_NM} ${dir}/plugin.o ${dir}/undefined.txt
    DEPENDS ${objects}
    COMMENT "Joining the console objects into plugin.o"
    VERBATIM)

  set(softfp ${dir}/softfp/libjxqsoftfp.a)
  add_custom_command(OUTPUT ${softfp} ${dir}/softfp-symbols.txt
    COMMAND ${source_root}/scripts/build-softfp ${dir}/softfp
    COMMAND sh -c "\"$0\" -g --defined-only \"$1\" | awk 'NF == 3 { print $3 }' > \"$2\""
            ${JXQ_CONSOLE_NM} ${softfp} ${dir}/softfp-symbols.txt
    DEPENDS ${source_root}/scripts/build-softfp ${source_root}/plugin/module/count_leading_zeros.c
            ${source_root}/plugin/module/count_trailing_zeros.c ${flags_file}
    COMMENT "Building the soft double-precision helpers for the console"
    VERBATIM)

  add_custom_command(OUTPUT ${dir}/imports.o
    COMMAND jxqpack imports --out ${dir}/imports.S --provided ${dir}/softfp-symbols.txt ${dir}/undefined.txt
    COMMAND ${JXQ_CONSOLE_AS} -march=mips2 -mabi=eabi -msingle-float -mno-pdr ${dir}/imports.S -o ${dir}/imports.o
    DEPENDS jxqpack ${dir}/undefined.txt ${dir}/softfp-symbols.txt
    COMMENT "Writing the console module's import and export tables"
    VERBATIM)

  set(script ${source_root}/plugin/module/console.ld)
  set(linked ${dir}/jxqfrobnicator.elf)
  # Packed and checked beside the intermediate files first, so that a
  # module that fails its check is never left at OUTPUT.
  set(packed ${dir}/jxqfrobnicator.prx)
  add_custom_command(OUTPUT ${output}
    COMMAND ${JXQ_CONSOLE_LD} -nostdlib -q -T ${script} ${dir}/plugin.o ${dir}/imports.o ${softfp} -o ${linked}
    COMMAND jxqpack pack ${linked} ${packed}
    COMMAND jxqpack check ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${packed} ${output}
    DEPENDS jxqpack ${script} ${dir}/plugin.o ${dir}/imports.o ${softfp}
    COMMENT "Linking and packing the console module ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
