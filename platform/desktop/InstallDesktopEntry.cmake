# Install-time half of Install.cmake: writes share/applications/mygame.desktop
# for the prefix being installed to.
foreach(_dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${MYGAME_${_dir}}")
    set(_full_${_dir} "${MYGAME_${_dir}}")
  else()
    set(_full_${_dir} "${CMAKE_INSTALL_PREFIX}/${MYGAME_${_dir}}")
  endif()
endforeach()

# An Exec path is quoted; inside the quotes ", `, $ and \ take a backslash,
# and the entry's own string escaping doubles every backslash again.
set(_exec "${_full_BINDIR}/mygame")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" _exec "${_exec}")
string(REPLACE "\\" "\\\\" _exec "${_exec}")
string(REPLACE "%" "%%" _exec "${_exec}")
set(MYGAME_EXEC "\"${_exec}\"")
set(MYGAME_ICON "${_full_DATADIR}/pixmaps/mygame.png")
string(REPLACE "\\" "\\\\" MYGAME_ICON "${MYGAME_ICON}")

configure_file("${MYGAME_DESKTOP_TEMPLATE}" "${MYGAME_DESKTOP_WORK}/mygame.desktop" @ONLY)
file(INSTALL "${MYGAME_DESKTOP_WORK}/mygame.desktop" DESTINATION "${_full_DATADIR}/applications")
