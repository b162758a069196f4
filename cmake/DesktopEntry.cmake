# Run by `cmake --install` (cmake/Install.cmake includes it into the install script):
# writes a program's desktop entry. It is written at install time, not at build time,
# because only then are the absolute paths of the program and of the songs folder
# known: `--prefix` may install somewhere else than the build was configured for.
#
#   quillery_write_desktop_entry(<program> <name> <generic name> <categories>
#                                <keywords> <icon> <datadir> <bindir> <songs dir>)
#
# The three folders are relative to the install prefix unless absolute. A staged
# install (DESTDIR, as packagers do) writes under DESTDIR, while the entry names the
# paths the files will have once the package is unpacked.

# A path as one argument of an Exec key: quoted when it holds a character that the
# desktop entry rules reserve (a home folder with a blank, say), "%" doubled so it is
# not read as a field code, and every backslash doubled once more, because the
# value as a whole is a string with escapes of its own.
function(_quillery_exec_argument out path)
  set(arg "${path}")
  if(arg MATCHES [=[[] 	"'\><~|&;$*?#()`]]=])
    foreach(c "\\" "\"" "`" "$")
      string(REPLACE "${c}" "\\${c}" arg "${arg}")
    endforeach()
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "%" "%%" arg "${arg}")
  string(REPLACE "\\" "\\\\" arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

function(quillery_write_desktop_entry program name generic_name categories keywords icon datadir bindir songsdir)
  foreach(dir datadir bindir songsdir)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
    if("${${dir}}" MATCHES "[\r\n]")
      message(FATAL_ERROR "A desktop entry cannot name a folder whose name holds a line break: ${${dir}}")
    endif()
  endforeach()
  _quillery_exec_argument(exec "${bindir}/${program}")
  string(REPLACE "\\" "\\\\" path "${songsdir}")

  # StartupWMClass: the class Qt gives the program's windows on X (the program file's
  # name), so a dock finds the entry of a window even where it does not read the
  # entry's name that the program puts on its windows.
  set(file "$ENV{DESTDIR}${datadir}/applications/${program}.desktop")
  message(STATUS "Installing: ${file}")
  file(WRITE "${file}" "[Desktop Entry]
Type=Application
Name=${name}
GenericName=${generic_name}
Exec=${exec}
Path=${path}
Icon=${icon}
Terminal=false
StartupWMClass=${program}
Categories=${categories}
Keywords=${keywords}
")
  # Listed with the files CMake installs itself, so install_manifest.txt (what a
  # packager or an uninstall goes by) names it too.
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${file}" PARENT_SCOPE)
endfunction()
