# The TestNames test: every test's name says which case it is.
#
#   cmake -DTESTS_DIR=<the build tree's tests folder> -P CheckTestNames.cmake
#
# It reads the test lists that GoogleTest's discovery wrote there (*_tests.cmake, as
# ctest -N lists them; it does not run ctest, whose log of the run in progress it
# would overwrite) and fails, naming each offence, when a parameterised case is
# numbered rather than named (INSTANTIATE_TEST_SUITE_P without a name generator gives
# ".../0"), or when a name carries its printed parameter ("# GetParam() = ...": the
# bytes of a struct without PrintTo, or discovery without NO_PRETTY_VALUES).
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED TESTS_DIR)
  message(FATAL_ERROR "CheckTestNames.cmake: -DTESTS_DIR=... is missing")
endif()

file(GLOB lists "${TESTS_DIR}/*_tests.cmake")
set(names "")
foreach(list_file IN LISTS lists)
  file(STRINGS "${list_file}" rows REGEX "^add_test\\(")
  foreach(row IN LISTS rows)
    if(row MATCHES "^add_test\\(\\[=\\[(.*)\\]=\\] ")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

set(offences "")
set(count 0)
foreach(name IN LISTS names)
  math(EXPR count "${count} + 1")
  if(name MATCHES "GetParam")
    list(APPEND offences "${name}: carries its printed parameter")
  elseif(name MATCHES "/[0-9]+$")
    list(APPEND offences "${name}: its case is numbered, not named")
  endif()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "No discovered tests in ${TESTS_DIR}")
endif()
if(offences)
  foreach(text IN LISTS offences)
    message("${text}")
  endforeach()
  list(LENGTH offences offence_count)
  message(FATAL_ERROR "${offence_count} test name(s) do not say which case they are")
endif()
message("Every one of the ${count} GoogleTest tests is named by its case.")
