cmake_minimum_required(VERSION 3.25)
# Picks the files of the site's data package (OUT/files: assets/ and demo/)
# and writes the manifest and the icon into SITE.
#
# Pictures may come in several densities (NAME.png, NAME@2x.png, ...): the
# package takes those of MYGAME_SITE_DENSITIES (default: 1 and 2), the one
# place that chooses what a phone downloads. The 3x pictures would add about
# 16 MB to the download, more than the 12 MB they may cost; a denser screen
# gets the 2x ones, which the game falls back to.
if(NOT DEFINED MYGAME_SITE_DENSITIES)
  set(MYGAME_SITE_DENSITIES 1 2)
endif()
file(REMOVE_RECURSE ${OUT}/files)
file(GLOB_RECURSE _assets RELATIVE ${ASSETS} LIST_DIRECTORIES false ${ASSETS}/*)
set(_count 0)
foreach(_f IN LISTS _assets)
  if(_f MATCHES "@([0-9]+)x\\.[^/]*$")
    set(_density ${CMAKE_MATCH_1})
  else()
    set(_density 1)
  endif()
  if(NOT _density IN_LIST MYGAME_SITE_DENSITIES)
    continue()
  endif()
  get_filename_component(_dir ${_f} DIRECTORY)
  file(COPY ${ASSETS}/${_f} DESTINATION ${OUT}/files/assets/${_dir})
  math(EXPR _count "${_count} + 1")
endforeach()
if(_count EQUAL 0)
  message(FATAL_ERROR "no assets in ${ASSETS}")
endif()
file(COPY ${DEMO}/ DESTINATION ${OUT}/files/demo PATTERN .copied EXCLUDE)

# The game's icon, the desktop entry's (drawn from the title's art) where the
# native build made it, else a picture of the game's own; the manifest gives
# its size.
if(ICON AND EXISTS ${ICON})
  set(_icon ${ICON})
else()
  set(_icon ${ASSETS}/L3_s_01.png)
endif()
file(MAKE_DIRECTORY ${SITE})
file(COPY_FILE ${_icon} ${SITE}/icon.png ONLY_IF_DIFFERENT)
file(READ ${_icon} _header LIMIT 8 OFFSET 16 HEX)
string(SUBSTRING ${_header} 0 8 _w)
string(SUBSTRING ${_header} 8 8 _h)
math(EXPR ICON_WIDTH "0x${_w}")
math(EXPR ICON_HEIGHT "0x${_h}")
configure_file(${TEMPLATES}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
file(TOUCH ${OUT}/.staged)
