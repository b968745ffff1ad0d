# Runs PROGRAM with ARGUMENTS (a list) in a temporary directory of its own,
# FOLDER, and fails when the program fails or leaves anything behind there.
# EMULATOR (a list, may be empty) starts the program in a cross build.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${FOLDER}" ${EMULATOR} "${PROGRAM}" ${ARGUMENTS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()
file(GLOB left "${FOLDER}/*")
if(left)
  message(FATAL_ERROR "${PROGRAM} left behind: ${left}")
endif()
