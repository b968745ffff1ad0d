# jxq_console_test_module(NAME LINK_SCRIPT SOURCE...): a small console module
# for tests, made from assembly (.S) and C (.c) fixtures the way the console
# build makes the plug-in's: each source compiled or assembled with the
# console's flags, the objects joined with ld -r, the undefined symbols
# (nm -u) made into import tables by jxqpack imports, linked with GNU ld -q
# at VA 0 by LINK_SCRIPT and packed by jxqpack pack. Writes NAME.o,
# NAME.elf and NAME.prx into ${CMAKE_CURRENT_BINARY_DIR}/NAME; the target
# NAME_module builds them.
include(${CMAKE_CURRENT_LIST_DIR}/console-flags.cmake)
find_program(JXQ_MIPSEL_GCC mipsel-linux-gnu-gcc)
find_program(JXQ_MIPSEL_AS mipsel-linux-gnu-as REQUIRED)
find_program(JXQ_MIPSEL_LD mipsel-linux-gnu-ld REQUIRED)
find_program(JXQ_MIPSEL_NM mipsel-linux-gnu-nm REQUIRED)
set(JXQ_CONSOLE_AS_FLAGS -march=mips2 -mabi=eabi -msingle-float -mno-pdr)
# The console flags without the C++-only ones, which C warns about.
set(JXQ_CONSOLE_C_FLAGS ${JXQ_CONSOLE_FLAGS})
list(REMOVE_ITEM JXQ_CONSOLE_C_FLAGS -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit)

function(jxq_console_test_module name link_script)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(MAKE_DIRECTORY ${dir})
  set(objects)
  foreach(source ${ARGN})
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(extension ${source} LAST_EXT)
    set(object ${dir}/${stem}.obj)
    if(extension STREQUAL ".c")
      if(NOT JXQ_MIPSEL_GCC)
        message(FATAL_ERROR "mipsel-linux-gnu-gcc is needed for ${source}")
      endif()
      set(command ${JXQ_MIPSEL_GCC} ${JXQ_CONSOLE_C_FLAGS} -Wall -Wextra -Werror -c -o ${object} ${source})
    else()
      set(command ${JXQ_MIPSEL_AS} ${JXQ_CONSOLE_AS_FLAGS} -o ${object} ${source})
    endif()
    add_custom_command(OUTPUT ${object} COMMAND ${command} DEPENDS ${source} VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${dir}/${name}.o
    COMMAND ${JXQ_MIPSEL_LD} -r -o ${dir}/${name}.o ${objects}
    DEPENDS ${objects} VERBATIM)
  add_custom_command(OUTPUT ${dir}/${name}.undefined
    COMMAND ${JXQ_MIPSEL_NM} -u ${dir}/${name}.o > ${dir}/${name}.undefined
    DEPENDS ${dir}/${name}.o)
  add_custom_command(OUTPUT ${dir}/${name}_imports.S
    COMMAND jxqpack imports --out ${dir}/${name}_imports.S ${dir}/${name}.undefined
    DEPENDS jxqpack ${dir}/${name}.undefined VERBATIM)
  add_custom_command(OUTPUT ${dir}/${name}_imports.obj
    COMMAND ${JXQ_MIPSEL_AS} ${JXQ_CONSOLE_AS_FLAGS} -o ${dir}/${name}_imports.obj ${dir}/${name}_imports.S
    DEPENDS ${dir}/${name}_imports.S VERBATIM)
  add_custom_command(OUTPUT ${dir}/${name}.elf
    COMMAND ${JXQ_MIPSEL_LD} -nostdlib -q -T ${link_script} -o ${dir}/${name}.elf
            ${dir}/${name}.o ${dir}/${name}_imports.obj
    DEPENDS ${link_script} ${dir}/${name}.o ${dir}/${name}_imports.obj VERBATIM)
  add_custom_command(OUTPUT ${dir}/${name}.prx
    COMMAND jxqpack pack ${dir}/${name}.elf ${dir}/${name}.prx
    DEPENDS jxqpack ${dir}/${name}.elf VERBATIM)
  add_custom_target(${name}_module DEPENDS ${dir}/${name}.prx)
endfunction()
