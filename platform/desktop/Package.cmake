# The Debian package: `cpack -G DEB` in the build folder writes
# mygame_VERSION_ARCH.deb from the same install as cmake --install.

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

set(CPACK_PACKAGE_NAME mygame)
set(CPACK_PACKAGE_VENDOR "Velmorin Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${MYGAME_SUMMARY}")
# Debian's extended description: lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
A casual hospital game for phones and the desktop, played in portrait. The
player is a doctor who treats six patients: drag the scrub, the x-ray
scanner, the injection, the scissors and a dozen more tools from the tray
onto the patient, follow the hand hints, and finish each scene to fill the
progress bar. The sixth level is a dress-up scene for a laughing baby.
With --demo the game plays itself from the title screen through every level.]])
set(CPACK_PACKAGE_CONTACT "${MYGAME_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MYGAME_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmorin.org/mygame/)
# dpkg-shlibdeps reads the libraries the program and libMyGame link and
# writes the Depends line.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack calls ldconfig from postinst and postrm for any library below
# /usr/lib; ld.so never searches lib/mygame, so the package needs neither.
# Naming both scripts here stops CPack writing them, and as the files do not
# exist the package has no maintainer scripts at all.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/package/none/postinst ${CMAKE_BINARY_DIR}/package/none/postrm)
include(CPack)
