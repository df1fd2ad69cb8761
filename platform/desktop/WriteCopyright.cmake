# Writes the package's copyright file: HEAD, then those standalone licence
# paragraphs of the font's own copyright file FONT that HEAD names but does
# not define.
#   cmake -DHEAD=copyright.in -DFONT=font-licence -DOUT=copyright -P WriteCopyright.cmake
file(READ "${HEAD}" _out)
file(READ "${FONT}" _font)
string(REPLACE "\r\n" "\n" _font "${_font}")
string(APPEND _font "\n\n")

# Paragraphs are separated by empty lines; a standalone licence paragraph
# begins with its "License: NAME" line.
set(_wanted "")
string(REGEX MATCHALL "\nLicense: [^\n]+" _named "\n${_out}")
foreach(_line IN LISTS _named)
  string(REGEX REPLACE "^\nLicense: " "" _name "${_line}")
  string(FIND "\n\n${_out}" "\n\nLicense: ${_name}\n" _defined)
  if(_defined EQUAL -1)
    list(APPEND _wanted "${_name}")
  endif()
endforeach()

foreach(_name IN LISTS _wanted)
  string(FIND "\n${_font}" "\nLicense: ${_name}\n" _at)
  set(_start -1)
  # The paragraph must start the licence: an empty line (or the file's start) before it.
  while(NOT _at EQUAL -1)
    string(SUBSTRING "\n\n${_font}" ${_at} 2 _before)
    if(_before STREQUAL "\n\n")
      set(_start ${_at})
      break()
    endif()
    math(EXPR _next "${_at} + 1")
    string(SUBSTRING "\n${_font}" ${_next} -1 _rest)
    string(FIND "${_rest}" "\nLicense: ${_name}\n" _found)
    if(_found EQUAL -1)
      break()
    endif()
    math(EXPR _at "${_next} + ${_found}")
  endwhile()
  if(_start EQUAL -1)
    message(FATAL_ERROR "${FONT} has no paragraph for the licence ${_name}")
  endif()
  string(SUBSTRING "${_font}" ${_start} -1 _rest)
  string(FIND "${_rest}" "\n\n" _end)
  string(SUBSTRING "${_rest}" 0 ${_end} _paragraph)
  # Debian keeps the GPL's text in one place; the paragraph must point there.
  if(_name MATCHES "^GPL-([0-9]+)")
    set(_gpl ${CMAKE_MATCH_1})
    if(NOT _paragraph MATCHES "/usr/share/common-licenses/GPL-")
      string(APPEND _paragraph "\n .\n On Debian systems, the complete text of the GNU General Public License"
             "\n version ${_gpl} can be found in \"/usr/share/common-licenses/GPL-${_gpl}\".")
    endif()
  endif()
  string(APPEND _out "\n${_paragraph}\n")
endforeach()

file(WRITE "${OUT}.tmp" "${_out}")
file(RENAME "${OUT}.tmp" "${OUT}")
