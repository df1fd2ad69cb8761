#pragma once
// The sound switch's rules, shared by every screen that has a sound button.
namespace engine {
class Sprite;
}

// Plays a one-shot effect (pitch 1, pan 0, gain 1) only while MUSIC is 1.
void playEffectIfSoundOn(const char* file);
// Applies the switch as a new screen finds it: resume effects and music when
// on, pause both when off.
void applySoundSwitch();
// Flips MUSIC, shows the matching picture on the button, and pauses (or
// resumes) all effects, then the background music.
void toggleSoundSwitch(engine::Sprite* soundButton);
// The sound button's picture for the current switch.
const char* soundButtonPicture();
