# jxq_console_test_module(NAME LINK_SCRIPT SOURCE...): a small console module
# for tests, made from assembly (.S) and C (.c) fixtures the way the console
# build makes the plug-in's: each source compiled or assembled with the
# console's flags, then the plug-in's link steps (jxq_console_link in
# console-module.cmake: ld -r, nm -u, jxqpack imports, GNU ld -q at VA 0 by
# LINK_SCRIPT, jxqpack pack). Writes NAME.o, NAME.elf and NAME.prx into
# ${CMAKE_CURRENT_BINARY_DIR}/NAME; the target NAME_module builds them.
include(${CMAKE_CURRENT_LIST_DIR}/console-module.cmake)

function(jxq_console_test_module name link_script)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  # C fixtures declare their module record with tests/support/console_module_record.h.
  set(record_dir ${PROJECT_SOURCE_DIR}/tests/support)
  file(MAKE_DIRECTORY ${dir})
  set(objects)
  foreach(source ${ARGN})
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(extension ${source} LAST_EXT)
    set(object ${dir}/${stem}.obj)
    set(depends ${source})
    if(extension STREQUAL ".c")
      set(command ${JXQ_MIPSEL_GCC} ${JXQ_CONSOLE_C_FLAGS} -Wall -Wextra -Werror -I${record_dir} -c -o ${object}
          ${source})
      list(APPEND depends ${record_dir}/console_module_record.h)
    else()
      set(command ${JXQ_MIPSEL_AS} ${JXQ_CONSOLE_AS_FLAGS} -o ${object} ${source})
    endif()
    add_custom_command(OUTPUT ${object} COMMAND ${command} DEPENDS ${depends} VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  jxq_console_link(${name} ${dir} ${link_script} OBJECTS ${objects})
  add_custom_target(${name}_module DEPENDS ${dir}/${name}.prx)
endfunction()
