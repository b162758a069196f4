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

  # With the learning programs (Education) and the children's programs: the
  # registered categories have no "for children" but KidsGame, which belongs under
  # Game, so a desktop's menu lists them in both places, as it does other learning
  # programs for children. Music: they are song books.
  install(CODE "quillery_write_desktop_entry([[${program}]] [[${arg_NAME}]] [[${arg_GENERIC_NAME}]]
    [[Education;Music;Game;KidsGame;]] [[${program}]]
    [[${CMAKE_INSTALL_DATADIR}]] [[${CMAKE_INSTALL_BINDIR}]] [[${QUILLERY_SONGS_DIR}]])")
endfunction()
