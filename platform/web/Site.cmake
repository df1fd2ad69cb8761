# The browser build's two programs:
#  - mygame.js, the headless runner under node, reading and writing the
#    machine's files (the trace test compares it with the native runner);
#  - the site in site/: index.html and its script, program and data package,
#    a web app manifest, the icon and a service worker that keeps it offline.
set(_web ${CMAKE_SOURCE_DIR}/platform/web)
set(MYGAME_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(MYGAME_SITE_ICON "" CACHE FILEPATH "The web app's icon (the desktop icon, from a native build); empty: a picture of the assets")

# Nothing is installed from here; the fallback the hosts name is the
# installed layout's, as on the desktop.
target_compile_definitions(mygame_platform PUBLIC MYGAME_INSTALLED_ASSETS="../share/mygame/assets")
# One file: this emscripten's loader would fetch() a separate .wasm, which
# node's own fetch cannot do for a file path.
target_link_options(mygame PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    -sSINGLE_FILE=1)

# What the data package holds: the files platform/web/StageSite.cmake picks
# from the assets and the demo's route, copied to site-data/.
set(_data ${CMAKE_BINARY_DIR}/site-data)
add_custom_command(
  OUTPUT ${_data}/.staged
  COMMAND ${CMAKE_COMMAND} -DASSETS=${MYGAME_ASSET_DIR} -DDEMO=${MYGAME_DEMO_DIR} -DOUT=${_data}
          -DSITE=${MYGAME_SITE_DIR} -DTEMPLATES=${_web} -DICON=${MYGAME_SITE_ICON}
          -P ${_web}/StageSite.cmake
  DEPENDS ${_web}/StageSite.cmake ${_web}/manifest.webmanifest.in ${MYGAME_DEMO_DIR}/.copied ${MYGAME_SITE_ICON}
          ${MYGAME_ASSET_DIR}/.assets-complete
  COMMENT "Choosing the site's data"
  VERBATIM)
add_custom_target(mygame_site_data DEPENDS ${_data}/.staged)
add_dependencies(mygame_site_data mygame_demo)

add_executable(mygame_web ${_web}/WebHost.cpp)
target_link_libraries(mygame_web PRIVATE mygame_platform)
set_target_properties(mygame_web PROPERTIES OUTPUT_NAME index SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${MYGAME_SITE_DIR}
                      LINK_DEPENDS "${_web}/shell.html;${_data}/.staged")
target_link_options(mygame_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  "SHELL:--shell-file ${_web}/shell.html"
  "SHELL:--preload-file ${_data}/files@/")
add_dependencies(mygame_web mygame_site_data)
# The service worker names every file of the site and a version made of
# their contents, so a changed site replaces the cached one.
add_custom_command(TARGET mygame_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${MYGAME_SITE_DIR} -DTEMPLATE=${_web}/sw.js.in -P ${_web}/WriteServiceWorker.cmake
  VERBATIM)
add_custom_target(mygame_site ALL DEPENDS mygame_web mygame)
