# The browser build's two programs:
#  - mygame.js, the headless runner under node, reading and writing the
#    machine's files (the trace test compares it with the native runner, and
#    it tells the site which files the game opens);
#  - the site in site/ (platform/web/stage-site.mjs): the page, the program,
#    the packs of files the game opens (one set for each pictures' density),
#    a web app manifest with its icons and a service worker that keeps it
#    offline.
set(_web ${CMAKE_SOURCE_DIR}/platform/web)
set(MYGAME_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(MYGAME_SITE_ICONS "" CACHE PATH
    "The web app's icons (icon-192.png, icon-512.png, icon-maskable-512.png, from a native build); empty: a picture of the assets")
find_program(MYGAME_NODE node REQUIRED)

# Nothing is installed from here; the fallback the hosts name is the
# installed layout's, as on the desktop.
target_compile_definitions(mygame_platform PUBLIC MYGAME_INSTALLED_ASSETS="../share/mygame/assets")
# One file: this emscripten's loader would fetch() a separate .wasm, which
# node's own fetch cannot do for a file path.
target_link_options(mygame PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    -sSINGLE_FILE=1)

# The page's program: program/game.js and game.wasm, named by their content
# when staged. The page fetches the files into the file system itself.
add_executable(mygame_web ${_web}/WebHost.cpp)
target_link_libraries(mygame_web PRIVATE mygame_platform)
set_target_properties(mygame_web PROPERTIES OUTPUT_NAME game SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
target_link_options(mygame_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['UTF8ToString','ccall','FS','addRunDependency','removeRunDependency']")

# What the game opens, scene by scene: the runner plays the whole game, each
# scene from its routes and the other end-to-end scripts.
set(_files ${CMAKE_BINARY_DIR}/site-files.json)
set(_whole ${CMAKE_SOURCE_DIR}/tests/e2e/whole_game.script)
file(GLOB _scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.script)
list(REMOVE_ITEM _scripts ${_whole})
add_custom_command(
  OUTPUT ${_files}
  COMMAND ${MYGAME_NODE} ${_web}/site-files.mjs $<TARGET_FILE:mygame> ${MYGAME_ASSET_DIR} ${_files}
          ${CMAKE_SOURCE_DIR}/demo/route ${_whole} ${_scripts}
  DEPENDS mygame ${_web}/site-files.mjs ${_web}/open-log.cjs ${_whole} ${_scripts} ${MYGAME_DEMO_FILES}
          ${MYGAME_ASSET_DIR}/.assets-complete
  COMMENT "Finding the files the game opens"
  VERBATIM)

set(_stage ${CMAKE_BINARY_DIR}/site-stage.json)
file(GENERATE OUTPUT ${_stage} CONTENT "{
  \"assets\": \"${MYGAME_ASSET_DIR}\",
  \"files\": \"${_files}\",
  \"js\": \"$<TARGET_FILE:mygame_web>\",
  \"wasm\": \"$<TARGET_FILE_DIR:mygame_web>/game.wasm\",
  \"page\": \"${_web}/shell.html\",
  \"script\": \"${_web}/page.js\",
  \"worker\": \"${_web}/sw.js.in\",
  \"manifest\": \"${_web}/manifest.webmanifest.in\",
  \"icons\": \"${MYGAME_SITE_ICONS}\",
  \"out\": \"${MYGAME_SITE_DIR}\"
}
")
if(MYGAME_SITE_ICONS)
  set(_icons ${MYGAME_SITE_ICONS}/icon-192.png ${MYGAME_SITE_ICONS}/icon-512.png
             ${MYGAME_SITE_ICONS}/icon-maskable-512.png)
endif()
add_custom_command(
  OUTPUT ${MYGAME_SITE_DIR}.staged
  COMMAND ${MYGAME_NODE} ${_web}/stage-site.mjs ${_stage}
  DEPENDS mygame_web ${_files} ${_stage} ${_web}/stage-site.mjs ${_web}/shell.html ${_web}/page.js
          ${_web}/sw.js.in ${_web}/manifest.webmanifest.in ${MYGAME_ASSET_DIR}/.assets-complete ${_icons}
  COMMENT "Staging the site"
  VERBATIM)
add_custom_target(mygame_site ALL DEPENDS ${MYGAME_SITE_DIR}.staged mygame)
