# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE).

# The source package lays the source folder out as it lies, not under the
# binary packages' /usr.
if(CPACK_INSTALLED_DIRECTORIES AND CPACK_INSTALLED_DIRECTORIES STREQUAL CPACK_SOURCE_INSTALLED_DIRECTORIES)
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()

# The Debian packages are made only from a tree that built everything they
# must hold. A tree configured before help2man was installed has no manual
# page, and configure runs again only when CMake's files change.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_MYGAME_MANPAGE)
  find_program(_help2man help2man)
  if(_help2man)
    set(_what "help2man is installed now: configure the tree again (cmake ${CPACK_MYGAME_BUILD_DIR}) and build it")
  else()
    set(_what "install help2man (scripts/install-deps.sh package), then configure the tree again and build it")
  endif()
  message(FATAL_ERROR "This build tree was configured without help2man (or is a cross build), so the package "
                      "would have no manual page: ${_what}.")
endif()
