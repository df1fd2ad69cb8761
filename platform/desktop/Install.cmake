# cmake --install and the Debian packages share one layout, under any prefix,
# in two components: game (the package mygame) and data (mygame-data, the
# same on every architecture):
#
#   games/mygame                          the program (MYGAME_INSTALL_BINDIR)
#   lib/games/mygame/libMyGame.so         found through the program's run path
#   share/applications/ID.desktop, share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/NxN/apps/ID.png   48, 64, 128 and 256 pixels
#   share/man/man6/mygame.6.gz, share/doc/mygame/{copyright,changelog.gz}
#   share/mygame/assets, share/mygame/demo             (data)
#   share/doc/mygame-data/{copyright,changelog.gz}     (data)
#
# The program finds its library and assets relative to its own folder, so the
# installed tree runs wherever it is moved.
include(GNUInstallDirs)

set(MYGAME_INSTALL_BINDIR games CACHE STRING
    "Folder of the installed program under the prefix (games as Debian's games do, or bin)")
if(IS_ABSOLUTE "${MYGAME_INSTALL_BINDIR}" OR MYGAME_INSTALL_BINDIR MATCHES "(^|/)\\.\\.(/|$)")
  message(FATAL_ERROR "MYGAME_INSTALL_BINDIR must be a folder inside the prefix, not ${MYGAME_INSTALL_BINDIR}")
endif()
# A game's private library, where Debian's games keep theirs.
set(MYGAME_INSTALL_LIBDIR lib/games/mygame)
set(MYGAME_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/mygame)
set(MYGAME_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/mygame)

# Relative paths from the program's folder; "/prefix" stands for any prefix.
file(RELATIVE_PATH _bin_to_lib /prefix/${MYGAME_INSTALL_BINDIR} /prefix/${MYGAME_INSTALL_LIBDIR})
file(RELATIVE_PATH _bin_to_assets /prefix/${MYGAME_INSTALL_BINDIR} /prefix/${MYGAME_INSTALL_DATADIR}/assets)
set_target_properties(mygame PROPERTIES INSTALL_RPATH "$ORIGIN/${_bin_to_lib}")
# A build tree keeps its assets beside the executable and never gets here.
target_compile_definitions(mygame_platform PUBLIC MYGAME_INSTALLED_ASSETS="${_bin_to_assets}")

install(TARGETS mygame RUNTIME DESTINATION ${MYGAME_INSTALL_BINDIR} COMPONENT game)
# A library is loaded, not run: no execute bits.
install(TARGETS MyGame LIBRARY DESTINATION ${MYGAME_INSTALL_LIBDIR} COMPONENT game
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The generator's stamp and contact sheets are for the build, not the game;
# the font's licence goes into the copyright file.
install(DIRECTORY ${MYGAME_ASSET_DIR}/ DESTINATION ${MYGAME_INSTALL_DATADIR}/assets COMPONENT data
        PATTERN ".assets-complete" EXCLUDE
        PATTERN "contact_sheet_*" EXCLUDE
        PATTERN "*.LICENSE.txt" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${MYGAME_INSTALL_DATADIR}/demo COMPONENT data)

set(_package ${CMAKE_CURRENT_LIST_DIR}/package)
set(_work ${CMAKE_BINARY_DIR}/package)

# The desktop entry and the AppStream metainfo name the program and the icon
# by name, so they hold for every prefix.
configure_file(${_package}/mygame.desktop.in ${_work}/${MYGAME_APP_ID}.desktop @ONLY)
configure_file(${_package}/mygame.metainfo.xml.in ${_work}/${MYGAME_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_work}/${MYGAME_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
        COMPONENT game)
install(FILES ${_work}/${MYGAME_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
        COMPONENT game)

# The icon, drawn by the asset generator from the title's badge.
set(_icons ${_work}/icons)
add_custom_command(
  OUTPUT ${_icons}/.complete
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_icons} ${_work}/web-icons
  COMMAND mygame_assetgen --icons ${_icons} --icon-name ${MYGAME_APP_ID} --web-icons ${_work}/web-icons
  COMMAND ${CMAKE_COMMAND} -E touch ${_icons}/.complete
  DEPENDS mygame_assetgen
  COMMENT "Drawing the desktop icon"
  VERBATIM)
# The web site's manifest takes the same icon, drawn at its own sizes into
# package/web-icons (scripts/web-build.sh).
add_custom_target(mygame_icons DEPENDS ${_icons}/.complete)

# The changelog, the copyright file (the font's licence appended) and the
# manual page, which help2man writes from `mygame --help`.
find_program(MYGAME_HELP2MAN help2man)
find_program(MYGAME_GZIP gzip REQUIRED)
set(_docs ${_icons}/.complete ${_work}/changelog.gz ${_work}/copyright)
# help2man runs the program: not one built for another machine.
if(MYGAME_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(_manpage ON)
  list(APPEND _docs ${_work}/mygame.6.gz)
else()
  set(_manpage OFF)
  # For the checks' builds; a player's build packages nothing.
  if(MYGAME_TESTS)
    message(STATUS "No help2man, or a cross build: the install has no manual page and cpack makes no package "
                   "(scripts/install-deps.sh package installs help2man)")
  endif()
endif()
add_custom_command(
  OUTPUT ${_work}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${_package}/changelog ${_work}/changelog
  COMMAND ${MYGAME_GZIP} -9nf ${_work}/changelog
  DEPENDS ${_package}/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${_work}/copyright
  COMMAND ${CMAKE_COMMAND} -DHEAD=${_package}/copyright.in -DFONT=${MYGAME_ASSET_DIR}/Sansation-BoldItalic.LICENSE.txt
          -DOUT=${_work}/copyright -P ${CMAKE_CURRENT_LIST_DIR}/WriteCopyright.cmake
  DEPENDS ${_package}/copyright.in ${CMAKE_CURRENT_LIST_DIR}/WriteCopyright.cmake mygame_assets
  VERBATIM)
if(_manpage)
  add_custom_command(
    OUTPUT ${_work}/mygame.6.gz
    # help2man runs the program through the shell, unquoted: from its own
    # folder, a build folder's name with a space in it does no harm.
    COMMAND ${MYGAME_HELP2MAN} --section=6 --no-info --name=${MYGAME_SUMMARY} --include=${_package}/mygame.h2m
            --output=${_work}/mygame.6 ./$<TARGET_FILE_NAME:mygame>
    COMMAND ${MYGAME_GZIP} -9nf ${_work}/mygame.6
    WORKING_DIRECTORY $<TARGET_FILE_DIR:mygame>
    DEPENDS mygame ${_package}/mygame.h2m
    COMMENT "Writing the manual page mygame.6"
    VERBATIM)
  install(FILES ${_work}/mygame.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
endif()
add_custom_target(mygame_package_files ALL DEPENDS ${_docs})

install(DIRECTORY ${_icons}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor COMPONENT game
        PATTERN ".*" EXCLUDE)
# Each package has its own copy: Debian wants the copyright file and the
# changelog in every package's own folder.
install(FILES ${_work}/copyright ${_work}/changelog.gz DESTINATION ${MYGAME_INSTALL_DOCDIR} COMPONENT game)
install(FILES ${_work}/copyright ${_work}/changelog.gz DESTINATION ${MYGAME_INSTALL_DOCDIR}-data COMPONENT data)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
