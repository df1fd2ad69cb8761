/*
 * Keeps the audio engine and a screen's sound button in step with the global MUSIC, which is the
 * only state and is read afresh on each call.
 */
#include "app/SoundSwitch.h"

#include "app/Music.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"

void playEffectIfSoundOn(const char* file) {
    if (MUSIC == 1) engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void applySoundSwitch() {
    auto* audio = engine::AudioEngine::getInstance();
    if (MUSIC == 1) {
        audio->resumeAllEffects();
        audio->resumeBackgroundMusic();
    } else {
        audio->pauseAllEffects();
        audio->pauseBackgroundMusic();
    }
}

void toggleSoundSwitch(engine::Sprite* soundButton) {
    auto* audio = engine::AudioEngine::getInstance();
    // Only 1 counts as on. From 2, say, the toggle takes the else branch and sets MUSIC to 1.
    if (MUSIC == 1) {
        soundButton->setTexture("soff.png");
        MUSIC = 0;
        audio->pauseAllEffects();
        audio->pauseBackgroundMusic();
    } else {
        soundButton->setTexture("son.png");
        MUSIC = 1;
        audio->resumeAllEffects();
        audio->resumeBackgroundMusic();
    }
}

const char* soundButtonPicture() {
    return MUSIC == 1 ? "son.png" : "soff.png";
}
