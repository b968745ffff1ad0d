# The console's compile flags, for the plug-in and every piece linked into
# the console module: the MIPS II subset with single-precision floats, the
# console's EABI calling convention, absolute code without gp-relative data,
# no division traps, and nothing of a C or C++ runtime. scripts/console-flags
# prints them for shell scripts (cmake -P this file).
set(JXQ_CONSOLE_FLAGS
  -march=mips2 -mabi=eabi -mgp32 -mfp32 -msingle-float
  -mno-abicalls -fno-pic -G0 -mno-gpopt -mno-check-zero-division
  -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-use-cxa-atexit -fno-asynchronous-unwind-tables -O2 -DJXQ_CONSOLE=1)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN JXQ_CONSOLE_FLAGS " " flags)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${flags}")
endif()
