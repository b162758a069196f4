# The GuideNames test: every file and name the maintainer's guide cites exists.
#
#   cmake -DSOURCE_DIR=<source tree> [-DGUIDE=HACKING.md] -P CheckGuide.cmake
#
# The guide writes what it cites in backticks. Outside fenced blocks, each such word
# (one without blanks) is
#   - a path (it holds a "/", or ends in a file extension of the tree): the file or
#     folder must exist under the source tree; a bare file name ("Mci.h") must name a
#     file somewhere in the sources;
#   - a name (letters, digits, "_", "$", "?", "::", an optional "()"): it must occur
#     in the sources (platform/, book/, menu/, tests/support/, tests/CMakeLists.txt,
#     cmake/, scripts/, the Makefile and the top CMakeLists.txt), as a whole word,
#     with its qualifiers as written
#     ("rt::Start" as "rt::Start", "FrameWindow::OnAccepted" as that);
#   - a name that directly follows a path ("`book/Frame.cpp`, `Amain`"): it must
#     occur in that file.
# Anything else in backticks (a command, a message) is not checked.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "CheckGuide.cmake: -DSOURCE_DIR=... is missing")
endif()
if(NOT DEFINED GUIDE)
  set(GUIDE HACKING.md)
endif()

file(READ "${SOURCE_DIR}/${GUIDE}" guide)
# Fenced blocks hold commands and examples, not citations.
string(REGEX REPLACE "```[^`]*```" "" guide "${guide}")

set(path_pattern "^[A-Za-z0-9_.*-]*(/[A-Za-z0-9_.*-]*)+$|^[A-Za-z0-9_-]+\\.(h|cpp|md|txt|cmake|sh|pictures|desktop)$")
set(name_pattern "^[A-Za-z_?][A-Za-z0-9_$?]*(::[A-Za-z_~][A-Za-z0-9_]*)*(\\(\\))?$")

# The sources a name may be found in, read once.
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/platform/*" "${SOURCE_DIR}/book/*" "${SOURCE_DIR}/menu/*"
     "${SOURCE_DIR}/tests/*" "${SOURCE_DIR}/cmake/*" "${SOURCE_DIR}/scripts/*")
list(APPEND sources Makefile CMakeLists.txt)
list(FILTER sources EXCLUDE REGEX "\\.(png|jpg|JPG|ico|cur|mp3|pdf)$")
# Names are looked for in the code and its build, and in the tests' shared support
# only: the test files themselves would double the text for no name of the guide's.
set(named_in ${sources})
list(FILTER named_in EXCLUDE REGEX "^tests/[^/]+_test\\.(cpp|sh)$")
set(all_text "")
foreach(source IN LISTS named_in)
  file(READ "${SOURCE_DIR}/${source}" text)
  string(APPEND all_text "\n${text}")
endforeach()

set(offences "")
set(checked 0)

# Whether `name` occurs as a whole word in the text of the variable `text_var` (named,
# not passed: the sources are megabytes).
function(occurs name text_var out)
  set(${out} FALSE PARENT_SCOPE)
  string(LENGTH "${name}" length)
  string(FIND "${${text_var}}" "${name}" at)
  if(at EQUAL -1)
    return()
  endif()
  # From the character before the first hit on.
  if(at GREATER 0)
    math(EXPR start "${at} - 1")
    string(SUBSTRING "${${text_var}}" ${start} -1 text)
    set(at 1)
  else()
    set(text "${${text_var}}")
  endif()
  while(TRUE)
    set(before "")
    if(at GREATER 0)
      math(EXPR previous "${at} - 1")
      string(SUBSTRING "${text}" ${previous} 1 before)
    endif()
    math(EXPR end "${at} + ${length}")
    string(SUBSTRING "${text}" ${end} 1 after)
    if(NOT before MATCHES "[A-Za-z0-9_]" AND NOT after MATCHES "[A-Za-z0-9_]")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    # On from the hit's last character, which stands before the next hit.
    math(EXPR end "${end} - 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    string(FIND "${text}" "${name}" at)
    if(at EQUAL -1)
      return()
    endif()
  endwhile()
endfunction()

# Every backticked word, in order; a pair is a path directly followed by a name.
string(REGEX MATCHALL "`[^`\n]+`([ \n]*,?[ \n]*`[^`\n]+`)?" groups "${guide}")
string(REGEX MATCHALL "`[^`\n]+`" words "${guide}")

foreach(word IN LISTS words)
  string(REGEX REPLACE "^`(.*)`$" "\\1" word "${word}")
  if(word MATCHES " ")
    continue()
  endif()
  if(word MATCHES "${path_pattern}")
    math(EXPR checked "${checked} + 1")
    string(REGEX REPLACE "/$" "" path "${word}")
    if(path MATCHES "\\*")
      file(GLOB found "${SOURCE_DIR}/${path}")
      if(NOT found)
        list(APPEND offences "`${word}`: no file matches it")
      endif()
    elseif(NOT path MATCHES "/")
      # A bare file name: a file of that name somewhere in the sources.
      set(found ${sources})
      list(FILTER found INCLUDE REGEX "(^|/)${path}$")
      if(NOT found AND NOT EXISTS "${SOURCE_DIR}/${path}")
        list(APPEND offences "`${word}`: no file of that name")
      endif()
    elseif(NOT EXISTS "${SOURCE_DIR}/${path}")
      list(APPEND offences "`${word}`: no such file or folder")
    endif()
  elseif(word MATCHES "${name_pattern}")
    math(EXPR checked "${checked} + 1")
    string(REGEX REPLACE "\\(\\)$" "" name "${word}")
    occurs("${name}" all_text found)
    if(NOT found)
      list(APPEND offences "`${word}`: not found in the sources")
    endif()
  endif()
endforeach()

# A name right after a path is that file's.
foreach(group IN LISTS groups)
  if(NOT group MATCHES "^`([^`]+)`[ \n]*,?[ \n]*`([^`]+)`$")
    continue()
  endif()
  set(path "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  if(NOT path MATCHES "${path_pattern}" OR NOT name MATCHES "${name_pattern}"
     OR name MATCHES "${path_pattern}" OR NOT EXISTS "${SOURCE_DIR}/${path}"
     OR IS_DIRECTORY "${SOURCE_DIR}/${path}")
    continue()
  endif()
  string(REGEX REPLACE "\\(\\)$" "" name "${name}")
  string(REGEX REPLACE "^.*::" "" last "${name}")
  file(READ "${SOURCE_DIR}/${path}" text)
  occurs("${last}" text found)
  if(NOT found)
    list(APPEND offences "`${name}`: not in ${path}, where the guide puts it")
  endif()
endforeach()

if(offences)
  foreach(text IN LISTS offences)
    message("${GUIDE}: ${text}")
  endforeach()
  list(LENGTH offences offence_count)
  message(FATAL_ERROR "${GUIDE} cites ${offence_count} file(s) or name(s) that do not exist, listed above")
endif()
message("${GUIDE}: all ${checked} files and names it cites exist.")
