# The LayerRules test: keeps the rules of the layer table (cmake/layers.txt).
#
#   cmake -DSOURCE_DIR=<source tree> -DBINARY_DIR=<build tree> -DTARGETS=<file> -P CheckLayers.cmake
#
# TARGETS is what the build made of each layer's library, written at generation time
# by tests/CMakeLists.txt: lines "dir|source|link <library> <value>".
#
# It fails, and names each offence, when
#   - a source file of platform/, book/ or menu/ sits in no layer's folder;
#   - a file includes a header of a layer above its own or of another layer of the same
#     rank, or a header from outside the collection that its layer may not include;
#   - a layer's library builds a file from outside its folder, leaves out a file of its
#     folder, or links a layer library of its own rank or above;
#   - the README's library table does not list the layers' libraries and folders, in
#     the table's order.
# On success it prints the layers with what each library links.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR BINARY_DIR TARGETS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckLayers.cmake: -D${var}=... is missing")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
quillery_read_layers(${CMAKE_CURRENT_LIST_DIR}/layers.txt)
list(LENGTH LAYER_FOLDERS layer_count)
math(EXPR last_layer "${layer_count} - 1")

set(source_extensions h hh hpp hxx inl ipp c cc cpp cxx)
set(offences "")
macro(offence text)
  list(APPEND offences "${text}")
endmacro()

# The layer a path (relative to the source tree) belongs to: the index of the layer
# whose folder holds it, the deepest one if folders nest; -1 when none does.
function(layer_of path out)
  set(best -1)
  set(best_length 0)
  foreach(i RANGE ${last_layer})
    list(GET LAYER_FOLDERS ${i} folder)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best ${i})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# --- headers from outside the collection ------------------------------------------

# The C++ standard library, and the C library headers it includes. <csignal> and
# <signal.h> are left out: signals are the system's business (platform/os).
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
  concepts condition_variable coroutine deque exception execution filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
  istream iterator latch limits list locale map memory memory_resource mutex new numbers
  numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
  shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
  string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
  assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h
  stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h)

# What kind of outside header `header` is: qt, sdl, system (anything that is not the
# standard library: POSIX, the window system, other libraries), or empty for the
# standard library.
function(outside_kind header out)
  if(header MATCHES "^(Q|Qt)[A-Za-z0-9_]*(/|$)" OR header MATCHES "^q[a-z0-9_]+\\.h$")
    set(kind qt)
  elseif(header MATCHES "^SDL")
    set(kind sdl)
  elseif(header IN_LIST standard_headers)
    set(kind "")
  else()
    set(kind system)
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# --- every include of every file --------------------------------------------------

set(top_folders "")
foreach(folder IN LISTS LAYER_FOLDERS)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND top_folders ${top})
endforeach()
list(REMOVE_DUPLICATES top_folders)

set(globs "")
foreach(top IN LISTS top_folders)
  foreach(ext IN LISTS source_extensions)
    list(APPEND globs "${SOURCE_DIR}/${top}/*.${ext}")
  endforeach()
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" ${globs})
list(SORT files)

set(file_count 0)
set(include_count 0)
foreach(file IN LISTS files)
  math(EXPR file_count "${file_count} + 1")
  layer_of("${file}" own)
  if(own EQUAL -1)
    offence("${file}: in no layer's folder (cmake/layers.txt)")
    continue()
  endif()
  list(GET LAYER_RANKS ${own} own_rank)
  list(GET LAYER_FOLDERS ${own} own_folder)
  list(GET LAYER_OUTSIDE ${own} own_outside)
  get_filename_component(file_dir "${file}" DIRECTORY)

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    math(EXPR include_count "${include_count} + 1")
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")

    # A header of the collection: named from the source tree's top, or (quoted) next
    # to the file that includes it.
    set(target "")
    string(REGEX REPLACE "/.*" "" header_top "${header}")
    if(header MATCHES "/" AND header_top IN_LIST top_folders)
      set(target "${header}")
    elseif(quote STREQUAL "\"" AND EXISTS "${SOURCE_DIR}/${file_dir}/${header}")
      get_filename_component(absolute "${SOURCE_DIR}/${file_dir}/${header}" ABSOLUTE)
      file(RELATIVE_PATH target "${SOURCE_DIR}" "${absolute}")
    endif()

    if(NOT target STREQUAL "")
      layer_of("${target}" other)
      if(other EQUAL -1)
        offence("${file}: includes ${header}, which is in no layer's folder")
      elseif(NOT other EQUAL own)
        list(GET LAYER_RANKS ${other} other_rank)
        list(GET LAYER_FOLDERS ${other} other_folder)
        if(other_rank EQUAL own_rank)
          offence("${file}: includes ${header}: ${other_folder} stands beside ${own_folder} (both rank ${own_rank}), and neither includes the other")
        elseif(other_rank GREATER own_rank)
          offence("${file}: includes ${header}: ${other_folder} (rank ${other_rank}) is above ${own_folder} (rank ${own_rank})")
        endif()
      endif()
      continue()
    endif()

    if(own_outside STREQUAL "all")
      continue()
    endif()
    outside_kind("${header}" kind)
    if(kind STREQUAL "qt")
      offence("${file}: includes the Qt header <${header}>, and ${own_folder} uses no Qt")
    elseif(own_outside STREQUAL "none" AND kind STREQUAL "sdl")
      offence("${file}: includes the SDL header <${header}>, and ${own_folder} may include the C++ standard library only")
    elseif(own_outside STREQUAL "none" AND kind STREQUAL "system")
      offence("${file}: includes <${header}>, which is not the C++ standard library, and ${own_folder} may include nothing else")
    endif()
  endforeach()
endforeach()

# --- each layer library: its files and its links ----------------------------------

file(STRINGS "${TARGETS}" target_lines)
foreach(i RANGE ${last_layer})
  list(GET LAYER_LIBRARIES ${i} library)
  set(sources_${library} "")
  set(links_${library} "")
  set(dir_${library} "")
endforeach()
foreach(line IN LISTS target_lines)
  if(NOT line MATCHES "^(dir|source|link) ([^ ]+) ?(.*)$")
    continue()
  endif()
  set(what "${CMAKE_MATCH_1}")
  set(library "${CMAKE_MATCH_2}")
  set(value "${CMAKE_MATCH_3}")
  if(value STREQUAL "")
    continue()
  endif()
  if(what STREQUAL "dir")
    set(dir_${library} "${value}")
  elseif(what STREQUAL "source")
    list(APPEND sources_${library} "${value}")
  else()
    list(APPEND links_${library} "${value}")
  endif()
endforeach()

foreach(i RANGE ${last_layer})
  list(GET LAYER_LIBRARIES ${i} library)
  list(GET LAYER_FOLDERS ${i} folder)
  list(GET LAYER_RANKS ${i} rank)
  if(dir_${library} STREQUAL "")
    offence("${library}: the build recorded nothing of it (${TARGETS})")
    continue()
  endif()

  # The files of its folder, not of the folders below it.
  set(expected "")
  foreach(ext IN LISTS source_extensions)
    file(GLOB found LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.${ext}")
    list(APPEND expected ${found})
  endforeach()
  set(built "")
  foreach(source IN LISTS sources_${library})
    get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${dir_${library}}")
    file(RELATIVE_PATH in_build "${BINARY_DIR}" "${absolute}")
    file(RELATIVE_PATH in_source "${SOURCE_DIR}" "${absolute}")
    if(NOT in_build MATCHES "^\\.\\./" OR in_source MATCHES "^\\.\\./")
      continue()  # made by the build (moc), or from outside the collection
    endif()
    list(APPEND built "${in_source}")
    if(NOT in_source IN_LIST expected)
      offence("${library}: builds ${in_source}, which is not a file of ${folder}/")
    endif()
  endforeach()
  foreach(source IN LISTS expected)
    if(NOT source IN_LIST built)
      offence("${library}: leaves out ${source}, a file of its folder")
    endif()
  endforeach()

  foreach(link IN LISTS links_${library})
    list(FIND LAYER_LIBRARIES "${link}" other)
    if(other EQUAL -1)
      continue()
    endif()
    list(GET LAYER_RANKS ${other} other_rank)
    if(NOT other_rank LESS rank)
      offence("${library}: links ${link} (rank ${other_rank}), which is not below it (rank ${rank})")
    endif()
  endforeach()
endforeach()

# --- the README's library table ---------------------------------------------------

file(STRINGS "${SOURCE_DIR}/README.md" readme_rows REGEX "^[ \t]*\\| `[A-Za-z0-9_]+` \\| `")
set(readme_layers "")
foreach(row IN LISTS readme_rows)
  if(row MATCHES "^[ \t]*\\| `([A-Za-z0-9_]+)` \\| `([^`]+)`")
    list(APPEND readme_layers "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  endif()
endforeach()
set(table_layers "")
foreach(i RANGE ${last_layer})
  list(GET LAYER_LIBRARIES ${i} library)
  list(GET LAYER_FOLDERS ${i} folder)
  list(APPEND table_layers "${library} ${folder}/")
endforeach()
if(NOT readme_layers STREQUAL table_layers)
  string(REPLACE ";" ", " readme_text "${readme_layers}")
  string(REPLACE ";" ", " table_text "${table_layers}")
  offence("README.md: its library table lists [${readme_text}] but cmake/layers.txt has [${table_text}]")
endif()

# --- the verdict ------------------------------------------------------------------

if(offences)
  list(LENGTH offences offence_count)
  foreach(text IN LISTS offences)
    message("${text}")
  endforeach()
  message(FATAL_ERROR "The layer rules (cmake/layers.txt) do not hold: ${offence_count} offence(s), listed above")
endif()

function(padded text width out)
  string(LENGTH "${text}" length)
  while(length LESS width)
    string(APPEND text " ")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

message("The layer rules hold: ${file_count} files, ${include_count} includes.")
padded("rank" 6 a)
padded("folder" 21 b)
padded("library" 20 c)
padded("outside" 9 d)
message("${a}${b}${c}${d}links")
foreach(i RANGE ${last_layer})
  list(GET LAYER_RANKS ${i} rank)
  list(GET LAYER_FOLDERS ${i} folder)
  list(GET LAYER_LIBRARIES ${i} library)
  list(GET LAYER_OUTSIDE ${i} outside)
  string(REPLACE ";" " " links "${links_${library}}")
  padded("${rank}" 6 a)
  padded("${folder}/" 21 b)
  padded("${library}" 20 c)
  padded("${outside}" 9 d)
  message("${a}${b}${c}${d}${links}")
endforeach()
