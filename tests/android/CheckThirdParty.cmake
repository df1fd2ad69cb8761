cmake_minimum_required(VERSION 3.25)
# The release pins the Android build fetches by: the shipped file reads
# cleanly and names every library the engine links, and broken pins are
# refused before anything is downloaded. Run as `cmake -DROOT=... -DWORK=... -P`.
include(${ROOT}/platform/android/native/ThirdParty.cmake)

set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

mygame_read_third_party(${ROOT}/platform/android/third-party.properties error)
if(error)
  fail("the shipped pins do not read: ${error}")
endif()
foreach(name sdl2 sdl2_image sdl2_mixer sdl2_ttf pugixml libpng)
  if(NOT name IN_LIST MYGAME_TP_NAMES)
    fail("no pin for ${name} (pins: ${MYGAME_TP_NAMES})")
  endif()
endforeach()

set(good "x.version=1.2\nx.url=https://example.com/x-1.2.tar.gz\nx.sha256=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n")
set(bad_cases
  "short hash|x.version=1.2\nx.url=https://example.com/x-1.2.tar.gz\nx.sha256=0123456789abcdef\n|not 64"
  "upper-case hash|x.version=1.2\nx.url=https://example.com/x-1.2.tar.gz\nx.sha256=0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef\n|lower-case hex"
  "missing hash|x.version=1.2\nx.url=https://example.com/x-1.2.tar.gz\n|x.sha256 is missing"
  "URL of another version|x.version=1.3\nx.url=https://example.com/x-1.2.tar.gz\nx.sha256=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n|NAME-1.3.tar.gz"
  "plain http|x.version=1.2\nx.url=http://example.com/x-1.2.tar.gz\nx.sha256=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n|https"
  "given twice|${good}x.version=1.4\n|given twice"
  "not a pin line|${good}x.mirror=https://example.com/\n|not a NAME"
)
file(WRITE ${WORK}/good.properties "# a comment\n\n${good}")
mygame_read_third_party(${WORK}/good.properties error)
if(error OR NOT MYGAME_TP_NAMES STREQUAL "x" OR NOT MYGAME_TP_X_VERSION STREQUAL "1.2")
  fail("a good pin file: error='${error}' names='${MYGAME_TP_NAMES}' version='${MYGAME_TP_X_VERSION}'")
endif()
foreach(case IN LISTS bad_cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 label)
  list(GET parts 1 text)
  list(GET parts 2 expected)
  file(WRITE ${WORK}/bad.properties "${text}")
  mygame_read_third_party(${WORK}/bad.properties error)
  string(FIND "${error}" "${expected}" at)
  if(at EQUAL -1)
    fail("${label}: expected an error naming '${expected}', got '${error}'")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} pin check(s) failed")
endif()
message(STATUS "third-party pins: all checks passed")
