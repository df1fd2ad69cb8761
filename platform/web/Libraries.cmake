# The libraries of the browser build: static archives in MYGAME_WEB_PREFIX,
# which platform/web/build-libs.sh fills (scripts/web-build.sh passes it).
set(MYGAME_WEB_PREFIX "" CACHE PATH "Prefix holding the web build's static libraries")
if(NOT MYGAME_WEB_PREFIX OR NOT EXISTS "${MYGAME_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "MYGAME_WEB_PREFIX must name a prefix made by platform/web/build-libs.sh "
                      "(scripts/web-build.sh does it all)")
endif()
set(_p ${MYGAME_WEB_PREFIX})
add_library(mygame_web_libraries INTERFACE)
target_include_directories(mygame_web_libraries SYSTEM INTERFACE ${_p}/include ${_p}/include/SDL2)
# By path: emcc turns -lSDL2_mixer and the like into its own ports, which
# download at link time.
target_link_libraries(mygame_web_libraries INTERFACE
  ${_p}/lib/libSDL2_mixer.a ${_p}/lib/libSDL2_ttf.a ${_p}/lib/libSDL2_image.a ${_p}/lib/libSDL2.a
  ${_p}/lib/libfreetype.a ${_p}/lib/libpng16.a ${_p}/lib/libz.a ${_p}/lib/libpugixml.a)
# SDL built outside emcc's ports needs these runtime functions kept (named
# in a file: a '$' on the command line meets the shell).
target_link_options(mygame_web_libraries INTERFACE -sUSE_SDL=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-funcs.json)
target_compile_options(mygame_web_libraries INTERFACE -sUSE_SDL=0)
set(MYGAME_ENGINE_LIBS mygame_web_libraries)
# Debian's emcc runs its JavaScript parts with the machine's node, which
# needs Debian's modules on its path when it is not Debian's own node; so
# that a plain `cmake --build` links too, every link gets it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# The program is part of the page's first download: it is built for size.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
