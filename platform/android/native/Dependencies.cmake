# The Android build's libraries, built from the official release archives
# pinned in platform/android/third-party.properties: SDL2 (with the JNI side
# of SDL's Android glue), SDL2_image, SDL2_mixer and SDL2_ttf as the shared
# libraries SDL's activity loads by name, pugixml and libpng linked into
# libMyGame.
# Sets MYGAME_ENGINE_LIBS.
include(FetchContent)
include(${CMAKE_CURRENT_LIST_DIR}/ThirdParty.cmake)

mygame_read_third_party(${CMAKE_CURRENT_LIST_DIR}/../third-party.properties _pins_error)
if(_pins_error)
  message(FATAL_ERROR "Third-party pins: ${_pins_error}")
endif()

# The Gradle build downloads and checks the archives once and names its folder
# here; a plain CMake configure downloads them itself. The hash is checked
# either way.
set(MYGAME_DOWNLOAD_DIR "" CACHE PATH "Folder holding already downloaded release archives")

function(mygame_declare_release name)
  string(TOUPPER ${name} upper)
  set(url ${MYGAME_TP_${upper}_URL})
  get_filename_component(archive ${url} NAME)
  if(MYGAME_DOWNLOAD_DIR AND EXISTS ${MYGAME_DOWNLOAD_DIR}/${archive})
    set(url ${MYGAME_DOWNLOAD_DIR}/${archive})
  endif()
  FetchContent_Declare(${name} URL ${url} URL_HASH SHA256=${MYGAME_TP_${upper}_SHA256}
                       DOWNLOAD_EXTRACT_TIMESTAMP ON)
endfunction()

macro(mygame_pin var value)
  set(${var} ${value} CACHE STRING "Pinned by the Android build" FORCE)
endmacro()

# Options honour plain variables in every project below.
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)

# SDLActivity loads libSDL2.so, libSDL2_image.so, ... by these exact names,
# in Debug builds too.
mygame_pin(SDL_SHARED ON)
mygame_pin(SDL_STATIC OFF)
mygame_pin(SDL_TEST_LIBRARY OFF)
mygame_pin(SDL_TESTS OFF)
mygame_pin(SDL2_DISABLE_INSTALL ON)
mygame_pin(SDL2_DISABLE_UNINSTALL ON)
mygame_pin(SDL2_DISABLE_SDL2MAIN ON)
mygame_pin(SDL_CMAKE_DEBUG_POSTFIX "")

# PNG through stb_image, which SDL2_image carries; nothing else is loaded.
mygame_pin(SDL2IMAGE_VENDORED OFF)
mygame_pin(SDL2IMAGE_DEPS_SHARED OFF)
mygame_pin(SDL2IMAGE_SAMPLES OFF)
mygame_pin(SDL2IMAGE_TESTS OFF)
mygame_pin(SDL2IMAGE_INSTALL OFF)
mygame_pin(SDL2IMAGE_BACKEND_STB ON)
foreach(_format AVIF JXL TIF WEBP)
  mygame_pin(SDL2IMAGE_${_format} OFF)
endforeach()
mygame_pin(SDL2IMAGE_DEBUG_POSTFIX "")

# MP3 (minimp3) and WAV, both built in; the codecs that need other libraries are off.
mygame_pin(SDL2MIXER_VENDORED OFF)
mygame_pin(SDL2MIXER_DEPS_SHARED OFF)
mygame_pin(SDL2MIXER_SAMPLES OFF)
mygame_pin(SDL2MIXER_INSTALL OFF)
mygame_pin(SDL2MIXER_WAVE ON)
mygame_pin(SDL2MIXER_MP3 ON)
mygame_pin(SDL2MIXER_MP3_MINIMP3 ON)
mygame_pin(SDL2MIXER_MP3_MPG123 OFF)
mygame_pin(SDL2MIXER_VORBIS STB)
foreach(_codec CMD FLAC GME MIDI MOD OPUS WAVPACK)
  mygame_pin(SDL2MIXER_${_codec} OFF)
endforeach()
mygame_pin(SDL2MIXER_DEBUG_POSTFIX "")

# FreeType from the copy inside SDL2_ttf's release archive; no HarfBuzz.
mygame_pin(SDL2TTF_VENDORED ON)
mygame_pin(SDL2TTF_HARFBUZZ OFF)
mygame_pin(SDL2TTF_SAMPLES OFF)
mygame_pin(SDL2TTF_INSTALL OFF)
mygame_pin(SDL2TTF_DEBUG_POSTFIX "")

foreach(_name IN LISTS MYGAME_TP_NAMES)
  mygame_declare_release(${_name})
endforeach()

# Each library builds with its own language settings, not the game's C++20.
set(_mygame_cxx_standard ${CMAKE_CXX_STANDARD})
unset(CMAKE_CXX_STANDARD)
set(BUILD_SHARED_LIBS ON)
FetchContent_MakeAvailable(sdl2 sdl2_image sdl2_mixer sdl2_ttf)
set(BUILD_SHARED_LIBS OFF)
mygame_pin(PUGIXML_INSTALL OFF)
FetchContent_MakeAvailable(pugixml)
# libpng, static, against the NDK's zlib; only the library.
mygame_pin(PNG_SHARED OFF)
mygame_pin(PNG_STATIC ON)
mygame_pin(PNG_TESTS OFF)
mygame_pin(PNG_TOOLS OFF)
mygame_pin(PNG_EXECUTABLES OFF)
mygame_pin(SKIP_INSTALL_ALL ON)
FetchContent_MakeAvailable(libpng)
# pnglibconf.h is generated into the build folder.
target_include_directories(png_static INTERFACE ${libpng_SOURCE_DIR} ${libpng_BINARY_DIR})
unset(BUILD_SHARED_LIBS)
set(CMAKE_CXX_STANDARD ${_mygame_cxx_standard})

set(MYGAME_ENGINE_LIBS SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf pugixml::pugixml
    png_static)
