# The TestNames test: every test's name says which case it is.
#
#   cmake -DCTEST_COMMAND=<ctest> -DBINARY_DIR=<build tree> -P CheckTestNames.cmake
#
# It lists the tests as `ctest -N` does and fails, naming each offence, when a
# parameterised case is numbered rather than named (INSTANTIATE_TEST_SUITE_P without a
# name generator gives ".../0"), or when a name carries its printed parameter
# ("# GetParam() = ...": the bytes of a struct without PrintTo, or discovery without
# NO_PRETTY_VALUES).
cmake_minimum_required(VERSION 3.25)

foreach(var CTEST_COMMAND BINARY_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckTestNames.cmake: -D${var}=... is missing")
  endif()
endforeach()

execute_process(COMMAND ${CTEST_COMMAND} -N WORKING_DIRECTORY ${BINARY_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${result}):\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" rows "${listing}")

set(offences "")
set(count 0)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${row}")
  math(EXPR count "${count} + 1")
  if(name MATCHES "GetParam")
    list(APPEND offences "${name}: carries its printed parameter")
  elseif(name MATCHES "/[0-9]+$")
    list(APPEND offences "${name}: its case is numbered, not named")
  endif()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no tests:\n${listing}")
endif()
if(offences)
  foreach(text IN LISTS offences)
    message("${text}")
  endforeach()
  list(LENGTH offences offence_count)
  message(FATAL_ERROR "${offence_count} test name(s) do not say which case they are")
endif()
message("Every one of the ${count} tests is named by its case.")
