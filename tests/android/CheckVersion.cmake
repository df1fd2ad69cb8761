cmake_minimum_required(VERSION 3.25)
# The APK's version is the project's: app/build.gradle reads it from the top
# CMakeLists.txt with a regular expression. Without Gradle here, that
# expression is taken from build.gradle, turned into CMake's dialect and
# applied to CMakeLists.txt; it must find VERSION, and the defaultConfig must
# use what it found. Run as `cmake -DROOT=... -DVERSION=X.Y.Z -P`.
file(READ ${ROOT}/platform/android/app/build.gradle gradle)
file(READ ${ROOT}/CMakeLists.txt cmake)

set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

if(NOT gradle MATCHES "File\\(repoRoot, 'CMakeLists.txt'\\)\\.text =~ /([^/\n]+)/")
  fail("build.gradle does not match the top CMakeLists.txt against a /pattern/")
else()
  set(pattern "${CMAKE_MATCH_1}")
  # Java's classes in CMake's syntax; the other escapes mean the same.
  string(REPLACE "\\s" "[ \t\r\n]" pattern "${pattern}")
  string(REPLACE "\\d" "[0-9]" pattern "${pattern}")
  if(NOT cmake MATCHES "${pattern}")
    fail("build.gradle's pattern ${pattern} finds no version in CMakeLists.txt")
  elseif(NOT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}" STREQUAL VERSION)
    fail("build.gradle reads ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3} where the project is ${VERSION}")
  endif()
endif()
foreach(field versionName versionCode)
  if(NOT gradle MATCHES "\n[ \t]*${field} mygameVersion(Name|Code)\n")
    fail("build.gradle's ${field} is not the one read from CMakeLists.txt")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failure(s)")
endif()
