# Test, benchmark and fuzz folders mirror the source folders, nested as deep
# as those are. jxq_add_subfolders(DIR) adds every folder below DIR that has
# a CMakeLists.txt; a folder without one is only a level of the mirror and
# is searched further. A folder with its own list adds what lies below it
# itself, so a new subsystem's folder is found without editing any list.
function(jxq_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  foreach(child ${children})
    if(NOT IS_DIRECTORY ${child})
      continue()
    endif()
    if(EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    else()
      jxq_add_subfolders(${child})
    endif()
  endforeach()
endfunction()
