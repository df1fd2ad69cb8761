#pragma once
// The sound table: every effect and the music, synthesised as mono PCM.
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

struct SoundEntry {
    std::string name;
    // The sound; for a spoken line, the music played under the voice.
    std::function<std::vector<float>()> synth;
    std::string speech;  // text spoken by the speech synthesiser, if any
    bool loops;          // played looped by the scenes: the end must run into the start
    std::string note;
};

const std::vector<SoundEntry>& soundTable();
const SoundEntry* findSound(const std::string& name);

// 16-bit PCM mono WAV of the samples (clipped to -1..1).
std::vector<unsigned char> encodeWav(const std::vector<float>& samples, int rate = kSampleRate);

}  // namespace assetgen
