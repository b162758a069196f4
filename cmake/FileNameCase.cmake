# The programs' rule for a bare file name (platform/os/FileNameCase.h), for the build:
# in <folder>, the exact name when a file (not a folder) of that name is there, else
# the file whose name equals it ignoring ASCII letter case, the first in byte order
# when several do. No other folder is searched. <out> is the file's full path, or
# empty when there is none.
#
#   quillery_find_file_ignoring_case(<out> <folder> <name>)
#
# Used by cmake/Pictures.cmake for the publisher's pictures in assets/, and run by
# the tests with "cmake -P" (see FileNameCase_run below) against the same table as
# the programs' own lookup.
function(quillery_find_file_ignoring_case out folder name)
  set(result "")
  if(EXISTS "${folder}/${name}" AND NOT IS_DIRECTORY "${folder}/${name}")
    set(result "${folder}/${name}")
  else()
    # LIST_DIRECTORIES true lists folders as well (they are skipped below), and the
    # glob sees names that begin with a dot too.
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*")
    # CMake compares strings byte by byte: byte order.
    list(SORT entries COMPARE STRING CASE SENSITIVE ORDER ASCENDING)
    string(TOLOWER "${name}" wanted)
    foreach(entry IN LISTS entries)
      string(TOLOWER "${entry}" lowered)
      if(lowered STREQUAL wanted AND NOT IS_DIRECTORY "${folder}/${entry}")
        set(result "${folder}/${entry}")
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# cmake -DFOLDER=<folder> -DNAME=<name> -P FileNameCase.cmake prints what the rule
# finds (the name relative to the folder, or nothing).
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FOLDER AND DEFINED NAME)
  quillery_find_file_ignoring_case(found "${FOLDER}" "${NAME}")
  if(found)
    file(RELATIVE_PATH relative "${FOLDER}" "${found}")
    message(STATUS "found:${relative}")
  else()
    message(STATUS "found:")
  endif()
endif()
