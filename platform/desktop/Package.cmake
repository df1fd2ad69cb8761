# The Debian packages: `cpack -G DEB` in the build folder writes
# mygame_VERSION_ARCH.deb (the program, its library and its desktop files)
# and mygame-data_VERSION_all.deb (the assets and the demo's route, the same
# on every architecture), which the first depends on at the same version,
# from the same install as cmake --install. `cmake --build BUILD --target
# dist` writes the source release (SourceRelease.cmake).

# The changelog and the metainfo's releases are history written by hand; the
# newest entry of each must be the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/package/changelog _top LIMIT_COUNT 1)
file(READ ${CMAKE_CURRENT_LIST_DIR}/package/mygame.metainfo.xml.in _metainfo)
string(REGEX MATCH "<release version=\"[^\"]*\"" _release "${_metainfo}")
if(NOT _top MATCHES "^mygame \\(${PROJECT_VERSION}\\) " OR NOT _release STREQUAL "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "The newest entries of platform/desktop/package/changelog and of its metainfo's <releases> "
                      "must be version ${PROJECT_VERSION}, the project's")
endif()

set(MYGAME_PACKAGE_MAINTAINER "Velmorin Games <games@velmorin.org>" CACHE STRING
    "The Debian package's Maintainer field")

# CPack writes these values into its configuration as they are (the source
# package's patterns hold backslashes).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME mygame)
set(CPACK_PACKAGE_VENDOR "Velmorin Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's Description: its summary line, then lines under 80
# characters. (No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it
# before both.)
set(_about [[
A casual hospital game for phones and the desktop, played in portrait. The
player is a doctor who treats six patients: drag the scrub, the x-ray
scanner, the injection, the scissors and a dozen more tools from the tray
onto the patient, follow the hand hints, and finish each scene to fill the
progress bar. The sixth level is a dress-up scene for a laughing baby.
With --demo the game plays itself from the title screen through every level.]])
set(CPACK_DEBIAN_GAME_DESCRIPTION "${MYGAME_SUMMARY}\n${_about}")
set(CPACK_DEBIAN_DATA_DESCRIPTION "data of mygame, a hospital game for children\n${_about}
This package holds the game's pictures, sounds, particles and font, and the
route of its demo.")
set(CPACK_PACKAGE_CONTACT "${MYGAME_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME mygame)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME mygame-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# mygame needs its data at its own version: Depends: mygame-data (= VERSION).
set(CPACK_COMPONENT_GAME_DEPENDS data)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MYGAME_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmorin.org/mygame/)
# dpkg-shlibdeps reads the libraries the program and libMyGame link and
# writes the rest of mygame's Depends line.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
# No maintainer scripts: CPack writes ldconfig calls only for a library in
# a folder of /usr/lib (or /lib) itself, and libMyGame lies one deeper, in
# /usr/lib/games/mygame, where ld.so never searches anyway.
# cpack refuses to package a tree that lacks what a package must hold
# (CPackOptions.cmake).
set(CPACK_MYGAME_MANPAGE ${_manpage})
set(CPACK_MYGAME_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SourceRelease.cmake)
include(CPack)
