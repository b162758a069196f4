# Pictures, icons and cursors named by the layouts are built into the programs as Qt
# resources under ":/pictures/<RESOURCE_NAME>" (the file name in capitals, "_" for ".").
# A file the publisher put into assets/ is used as it is, found by the programs' own
# rule for file names (exact name, else the same name in any letter case: a disc's
# "FLAG3.JPG" serves "Flag3.JPG"); for any other the build draws a placeholder that
# shows the file's name.

include(${CMAKE_CURRENT_LIST_DIR}/FileNameCase.cmake)

add_executable(picture-placeholder ${CMAKE_SOURCE_DIR}/tools/placeholder/main.cpp)
target_link_libraries(picture-placeholder PRIVATE Qt6::Gui)
set_target_properties(picture-placeholder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# quillery_add_pictures(<target> <list file>): one file name per line, "#" comments.
function(quillery_add_pictures target listfile)
  # assets/ too: a picture put there (or taken away) is seen by the next build.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listfile} ${CMAKE_SOURCE_DIR}/assets)
  file(STRINGS ${listfile} lines)
  set(files)
  set(sources)
  set(outdir ${CMAKE_BINARY_DIR}/pictures/${target})
  foreach(line IN LISTS lines)
    string(STRIP "${line}" name)
    if(name STREQUAL "" OR name MATCHES "^#")
      continue()
    endif()
    # A leading "~" marks a built-in file; the resource name goes without it.
    string(REGEX REPLACE "^~" "" bare "${name}")
    string(TOUPPER "${bare}" alias)
    string(REPLACE "." "_" alias "${alias}")
    quillery_find_file_ignoring_case(asset ${CMAKE_SOURCE_DIR}/assets "${bare}")
    if(asset)
      set(src ${asset})
    else()
      set(src ${outdir}/${alias}.png)
      add_custom_command(OUTPUT ${src}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:picture-placeholder> ${name} ${src}
        DEPENDS picture-placeholder
        COMMENT "Placeholder picture for ${name}"
        VERBATIM)
    endif()
    set_source_files_properties(${src} PROPERTIES QT_RESOURCE_ALIAS ${alias} GENERATED_NOT_REQUIRED ON)
    list(APPEND files ${src})
    list(APPEND sources QUILLERY_PICTURE_${alias} ${src})
  endforeach()
  add_library(${target} STATIC)
  # Format 1 keeps no file times: a placeholder drawn afresh, or a picture checked out
  # again, must not change the programs' bytes.
  qt_add_resources(${target} ${target} PREFIX "/pictures" FILES ${files}
    OPTIONS --format-version 1)
  # Each picture's file, kept on the target as QUILLERY_PICTURE_<RESOURCE_NAME>: the
  # launcher icon is made from the same file as the window icon (cmake/Install.cmake).
  set_target_properties(${target} PROPERTIES ${sources})
endfunction()

# The demo folder's price list (a generated placeholder unless assets/price.pdf exists).
add_executable(demo-price ${CMAKE_SOURCE_DIR}/tools/demo-price/main.cpp)
target_link_libraries(demo-price PRIVATE Qt6::Gui)
target_compile_definitions(demo-price PRIVATE QUILLERY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(demo-price PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
