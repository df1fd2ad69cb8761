# The source release: `cmake --build BUILD --target dist` writes
# BUILD/mygame-VERSION.tar.gz, the files git tracks at the commit checked
# out (what `git archive` packs: a work tree's uncommitted changes are not in
# it, and it says so), under the folder mygame-VERSION/.
#
# CPack's own source package (package_source) packs the source folder as it
# lies; it is told to leave out what git ignores and git's own folder, but
# the release is dist.
find_package(Git QUIET)
set(MYGAME_DIST ${CMAKE_BINARY_DIR}/mygame-${PROJECT_VERSION}.tar.gz)
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DPREFIX=mygame-${PROJECT_VERSION}/ -DOUT=${MYGAME_DIST} -P ${CMAKE_CURRENT_LIST_DIR}/WriteDist.cmake
  COMMENT "Writing the source release ${MYGAME_DIST}"
  VERBATIM)

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" _src "${CMAKE_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME mygame-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "^${_src}/\\.git(/|$)" "^${_src}/build[^/]*/" "^${_src}/shots/" "\\.swp$"
    "^${_src}/mygame-[^/]*\\.tar\\.[a-z0-9]+$")
