#pragma once
// The sound table: every effect and the music, synthesised as mono PCM.
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
// MP3s are encoded at this constant bit rate (mono), high enough to keep the
// treble that gives clicks, shakers and sparkles their edge.
constexpr int kMp3Kbps = 96;
// Samples in one MP3 frame (MPEG-1 Layer III).
constexpr size_t kMp3FrameSamples = 1152;

// How a spoken line is said: festival's speed (1 its own, less is slower)
// and the sox effects that shape the voice after it (pitch, contour, tone).
struct Voice {
    double rate = 1;
    std::vector<std::string> effects;
};

struct SoundEntry {
    std::string name;
    // The sound; for a spoken line, the music played under the voice (none
    // when empty).
    std::function<std::vector<float>()> synth;
    std::string speech;  // text spoken by the speech synthesiser, if any
    bool loops;          // played looped by the scenes: the end must run into the start
    std::string note;
    // Loudness while it sounds (dB of full scale, see loudness()): the effects
    // share one, the music sits under them and the spoken praise above.
    double level = -16;
    // A loop that sounds across its seam: a whole number of MP3 frames that
    // every decoder plays alike (see runOnEncoderInput()).
    bool runsOn = false;
    Voice voice;
};

const std::vector<SoundEntry>& soundTable();
const SoundEntry* findSound(const std::string& name);

// Mean power, in dB of full scale, of the 50 ms windows that come within
// 20 dB of the loudest one: how loud a sound is while it sounds.
double loudness(const std::vector<float>& samples);

// The finished spoken line: the voice (mono at kSampleRate) over the entry's
// own tune, which leads in, brought to the entry's level.
std::vector<float> speechOverTune(const std::vector<float>& voice, const SoundEntry& entry);

// 16-bit PCM mono WAV of the samples (clipped to -1..1).
std::vector<unsigned char> encodeWav(const std::vector<float>& samples, int rate = kSampleRate);

}  // namespace assetgen
