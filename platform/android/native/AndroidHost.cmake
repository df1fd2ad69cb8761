# The Android host inside libMyGame: SDL_main (SDL's activity calls it on its
# game thread), the event session, and the pieces it shares with the window
# host (SDL_mixer audio, frame pacing, finger mapping, the command line).
function(mygame_add_android_host target)
  target_sources(${target} PRIVATE
    ${CMAKE_SOURCE_DIR}/platform/android/native/AndroidMain.cpp
    ${CMAKE_SOURCE_DIR}/platform/android/native/AndroidSession.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/MixerAudio.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/EffectChannels.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/FrameClock.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/WindowMapping.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/Options.cpp)
  # __android_log_print in the start hook and the JNI bridge.
  target_link_libraries(${target} PRIVATE log)
endfunction()
