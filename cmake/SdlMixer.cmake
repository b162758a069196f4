# SDL2_mixer: the programs load it when sound is first wanted (platform/os/SdlLibrary),
# so nothing links it. It is still a dependency, and a packager must see it: it is
# found here at configure time, and the soname the loader asks for is the one of the
# library found, passed to the loader as QUILLERY_SDL_MIXER_SONAME.
#
# Defines the interface target quillery_sdl_mixer: SDL2_mixer's headers and the soname.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

set(QUILLERY_SDL_MIXER_SONAME "" CACHE STRING
    "Soname of SDL2_mixer loaded at run time (empty: read from the library found)")
if(NOT QUILLERY_SDL_MIXER_SONAME)
  find_library(QUILLERY_SDL_MIXER_FILE NAMES SDL2_mixer HINTS ${SDL2_MIXER_LIBRARY_DIRS})
  if(QUILLERY_SDL_MIXER_FILE AND CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${QUILLERY_SDL_MIXER_FILE}
                    OUTPUT_VARIABLE objdump_out ERROR_QUIET RESULT_VARIABLE objdump_rc)
    if(objdump_rc EQUAL 0 AND objdump_out MATCHES "SONAME +([^ \n]+)")
      set(QUILLERY_SDL_MIXER_SONAME ${CMAKE_MATCH_1} CACHE STRING
          "Soname of SDL2_mixer loaded at run time (empty: read from the library found)" FORCE)
    endif()
  endif()
  if(NOT QUILLERY_SDL_MIXER_SONAME)
    message(FATAL_ERROR "SDL2_mixer: could not read the soname of '${QUILLERY_SDL_MIXER_FILE}'; "
                        "set QUILLERY_SDL_MIXER_SONAME (for example libSDL2_mixer-2.0.so.0)")
  endif()
endif()
message(STATUS "SDL2_mixer ${SDL2_MIXER_VERSION}: loaded at run time as ${QUILLERY_SDL_MIXER_SONAME}")

add_library(quillery_sdl_mixer INTERFACE)
target_include_directories(quillery_sdl_mixer INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
target_compile_definitions(quillery_sdl_mixer INTERFACE
  QUILLERY_SDL_MIXER_SONAME="${QUILLERY_SDL_MIXER_SONAME}")
