#pragma once
// The window hosts' sound: SDL_mixer behind the engine's audio interface.
// Music plays on SDL_mixer's music stream, effects on their own channels, so
// no burst of effects can cut the music.
#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "platform/common/EffectChannels.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

struct StereoGains {
    int left;
    int right;
};
// Pan -1 (left) .. 0 (centre, both full) .. 1 (right) to SDL_mixer's 0..255.
StereoGains panToGains(float pan);
// Gain 0..1 to SDL_mixer's channel volume 0..128.
int gainToVolume(float gain);

class MixerAudio : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; null after one warning line when there is none.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopEffect(unsigned id) override;

    // Once a frame: forgets the channels whose sound has played out.
    void poll();

private:
    MixerAudio() = default;
    // The decoded effect, loaded on first use; null (warned once) when the
    // file is missing or cannot be decoded.
    Mix_Chunk* chunk(const std::string& file);
    // Mix_Pause that holds whenever it comes (MixerAudio.cpp says why).
    static void pauseChannel(int channel);

    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    EffectChannels channels_{kChannels};
    bool effectsPaused_ = false;
};

}  // namespace platform
