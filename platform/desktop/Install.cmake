# Installs the game: bin/mygame, lib/libMyGame.so, share/mygame/assets and
# share/mygame/demo, a desktop entry and its icon. The executable finds the library and the assets
# relative to its own folder, so the installed tree can be moved.
include(GNUInstallDirs)

file(RELATIVE_PATH _bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH _bin_to_assets ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/mygame/assets)
set_target_properties(mygame PROPERTIES INSTALL_RPATH "$ORIGIN/${_bin_to_lib}")
# A build tree keeps its assets beside the executable and never gets here.
target_compile_definitions(mygame_platform PUBLIC MYGAME_INSTALLED_ASSETS="${_bin_to_assets}")

install(TARGETS mygame MyGame
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The generator's stamp and contact sheets are for the build, not the game.
install(DIRECTORY ${MYGAME_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mygame/assets
        PATTERN ".assets-complete" EXCLUDE
        PATTERN "contact_sheet_*" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mygame/demo)
install(FILES ${MYGAME_ASSET_DIR}/L3_s_01.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME mygame.png)

# The desktop entry names the executable and icon by their installed paths,
# known only once the prefix of this install is.
install(CODE "set(MYGAME_DESKTOP_TEMPLATE [[${CMAKE_CURRENT_LIST_DIR}/mygame.desktop.in]])
set(MYGAME_DESKTOP_WORK [[${CMAKE_BINARY_DIR}/desktop-entry]])
set(MYGAME_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
set(MYGAME_DATADIR [[${CMAKE_INSTALL_DATADIR}]])")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)
