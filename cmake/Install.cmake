# What `cmake --install` puts on a family's system besides the five programs: a
# desktop entry for each, so the desktop's own launcher starts it, and its window
# icon for the launcher to show. The programs find their songs, the price list and
# the help file by bare name in the folder they are started in; the originals were
# started from shortcuts whose start folder held them. The entries do the same: they
# start every program in the songs folder, which the install makes (empty: the
# publisher's files are put in by hand, see the README).

# Relative to the install prefix unless absolute, as CMake's own CMAKE_INSTALL_<dir>
# values are, so that an install with another --prefix, or a staged one, takes the
# folder along. A STRING, not a PATH: CMake turns a relative PATH given with -D into
# an absolute one under the folder cmake was started in.
set(QUILLERY_SONGS_DIR "${CMAKE_INSTALL_DATADIR}/quillery" CACHE STRING
    "The songs folder the installed programs start in (songs, price.pdf, bookhelp.hlp); relative to the install prefix, or absolute")
install(DIRECTORY DESTINATION ${QUILLERY_SONGS_DIR})

# The demo songs and price list, to try the collection without the publisher's files:
# `cmake --build <build> --target demo` makes them in <build>/demo (make run starts
# the collection there), and `cmake --install <build> --component demo` puts them into
# the songs folder. A plain install leaves them out.
add_custom_target(demo
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-demo-media ${CMAKE_BINARY_DIR}/demo
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:demo-price> ${CMAKE_BINARY_DIR}/demo/price.pdf
  COMMENT "Demo songs and price list in ${CMAKE_BINARY_DIR}/demo"
  VERBATIM)
add_dependencies(demo demo-price)
install(DIRECTORY ${CMAKE_BINARY_DIR}/demo/ DESTINATION ${QUILLERY_SONGS_DIR}
  COMPONENT demo EXCLUDE_FROM_ALL)

# Where an installed program finds its songs folder when a file is not in the
# current folder (platform/os/SongsFolder.h): seen from the programs' folder when
# both lie under the prefix, so it follows --prefix; else absolute, and then only for
# programs that run from the folder configured here. No build folder goes in: two
# builds of one commit must make the same bytes.
if(IS_ABSOLUTE "${QUILLERY_SONGS_DIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(_songs "${QUILLERY_SONGS_DIR}")
  if(NOT IS_ABSOLUTE "${_songs}")
    set(_songs "${CMAKE_INSTALL_PREFIX}/${_songs}")
  endif()
  set(QUILLERY_SONGS_LOOKUP
    "QUILLERY_SONGS_FROM_PROGRAMS=\"${_songs}\""
    "QUILLERY_INSTALLED_PROGRAMS=\"${CMAKE_INSTALL_FULL_BINDIR}\"")
else()
  set(_songs "/prefix/${QUILLERY_SONGS_DIR}")
  cmake_path(RELATIVE_PATH _songs BASE_DIRECTORY "/prefix/${CMAKE_INSTALL_BINDIR}")
  set(QUILLERY_SONGS_LOOKUP "QUILLERY_SONGS_FROM_PROGRAMS=\"${_songs}\"")
endif()

# The launcher icons are PNG files of one of the icon theme's standard sizes: the
# size of the original window icons.
set(QUILLERY_ICON_SIZE 32)
add_executable(icon-png ${CMAKE_SOURCE_DIR}/tools/icon-png/main.cpp)
target_link_libraries(icon-png PRIVATE Qt6::Gui)
set_target_properties(icon-png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

install(CODE "include([[${CMAKE_CURRENT_LIST_DIR}/DesktopEntry.cmake]])")

# quillery_desktop_entry(<program> PICTURES <pictures target> ICON <window icon>
#                        NAME <name> GENERIC_NAME <what it is>)
# <window icon> is the file the program's main window names as its icon, built in
# by <pictures target> (cmake/Pictures.cmake); the launcher icon is made from the
# same file. The entry and the icon file are both named after the program, as the
# window system's class of its windows is, so a dock puts the running program
# with its entry.
function(quillery_desktop_entry program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PICTURES;ICON;NAME;GENERIC_NAME" "")
  string(TOUPPER "${arg_ICON}" alias)
  string(REPLACE "." "_" alias "${alias}")
  get_target_property(source ${arg_PICTURES} QUILLERY_PICTURE_${alias})
  if(NOT source)
    message(FATAL_ERROR "${program}: ${arg_PICTURES} builds in no picture \"${arg_ICON}\"")
  endif()

  set(size ${QUILLERY_ICON_SIZE})
  set(icon ${CMAKE_BINARY_DIR}/icons/${program}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:icon-png> ${source} ${size} ${icon}
    DEPENDS icon-png ${source}
    COMMENT "Launcher icon of ${program}"
    VERBATIM)
  add_custom_target(${program}_icon ALL DEPENDS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)

  # One main category, Education, with Music beside it (they are song books): a
  # second main category would list them twice in a desktop's menu. The registered
  # categories have no "for children" but KidsGame, which needs Game as its main
  # one, so the children are in the keywords a launcher's search goes by.
  install(CODE "quillery_write_desktop_entry([[${program}]] [[${arg_NAME}]] [[${arg_GENERIC_NAME}]]
    [[Education;Music;]] [[children;kids;songs;picture book;sing-along;]] [[${program}]]
    [[${CMAKE_INSTALL_DATADIR}]] [[${CMAKE_INSTALL_BINDIR}]] [[${QUILLERY_SONGS_DIR}]])")
endfunction()

# quillery_metainfo(<program>...): the AppStream metainfo a software centre lists the
# collection by, one component whose launchers are the programs' desktop entries.
# Its id is the series' web site's host, reversed, with the collection's name: a
# software centre wants an id in a domain its makers hold, and the site is the one
# the build knows.
function(quillery_metainfo)
  if(NOT SiteBaseAddress MATCHES "^[A-Za-z]+://([^/:]+)")
    message(FATAL_ERROR "SiteBaseAddress '${SiteBaseAddress}' names no host")
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}" host)
  string(REGEX REPLACE "^www\\." "" host "${host}")
  string(REPLACE "." ";" parts "${host}")
  list(REVERSE parts)
  list(APPEND parts marchlight)
  string(REPLACE "-" "_" parts "${parts}")
  list(JOIN parts "." QUILLERY_COMPONENT_ID)
  set(launchables "")
  set(binaries "")
  foreach(program IN LISTS ARGN)
    list(APPEND launchables "  <launchable type=\"desktop-id\">${program}.desktop</launchable>")
    list(APPEND binaries "    <binary>${program}</binary>")
  endforeach()
  list(JOIN launchables "\n" QUILLERY_LAUNCHABLES)
  list(JOIN binaries "\n" QUILLERY_BINARIES)
  set(file ${CMAKE_BINARY_DIR}/metainfo/${QUILLERY_COMPONENT_ID}.metainfo.xml)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/metainfo.xml.in ${file} @ONLY)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endfunction()
