# The Android host inside libMyGame: SDL_main (SDL's activity calls it on its
# game thread) and what it shares with the window hosts in platform/common
# (the event session, the screen and frame step, SDL_mixer audio, finger
# mapping, the command line). tests/android compiles the same list.
set(MYGAME_ANDROID_HOST_SOURCES
  ${CMAKE_SOURCE_DIR}/platform/android/native/AndroidMain.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/EffectChannels.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/FingerIds.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/FrameClock.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/FrameStep.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/GameInput.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/MixerAudio.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/Options.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/Screen.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/WindowMapping.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/WindowSession.cpp)
# The command line's usage names where an installed game keeps its assets;
# an app's are wherever the activity says (--assets), so there is none.
set(MYGAME_ANDROID_HOST_DEFINITIONS "MYGAME_INSTALLED_ASSETS=\"none\"")

function(mygame_add_android_host target)
  target_sources(${target} PRIVATE ${MYGAME_ANDROID_HOST_SOURCES})
  target_compile_definitions(${target} PRIVATE ${MYGAME_ANDROID_HOST_DEFINITIONS})
  # __android_log_print in the start hook and the JNI bridge.
  target_link_libraries(${target} PRIVATE log)
endfunction()
