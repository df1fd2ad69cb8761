# Which folder may include which: a lower layer never includes an upper one,
# the shell (app/) includes no screen, and no host includes another host's
# files (what hosts share lives in platform/common).
#
#   cmake -DROOT=SOURCE_DIR -P CheckIncludes.cmake
#
# Each rule: a folder, then the folders its files must not include from.
set(hosts desktop headless web android)
set(rules
  "engine|app menus levels platform bench"
  "app|menus levels platform bench"
  "platform/common|platform/desktop platform/headless platform/web platform/android")
foreach(host ${hosts})
  set(others)
  foreach(other ${hosts})
    if(NOT other STREQUAL host)
      list(APPEND others platform/${other})
    endif()
  endforeach()
  list(JOIN others " " others)
  list(APPEND rules "platform/${host}|${others}")
endforeach()

set(broken)
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  separate_arguments(forbidden)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.c)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" included "${line}")
      foreach(upper ${forbidden})
        if(included MATCHES "^${upper}/")
          file(RELATIVE_PATH where ${ROOT} ${file})
          list(APPEND broken "${where} includes ${included} (${folder} must not include ${upper})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "includes across the layers:\n  ${text}")
endif()
list(LENGTH rules count)
message(STATUS "includes follow the layers (${count} rules)")
