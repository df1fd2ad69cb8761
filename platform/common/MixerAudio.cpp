#include "platform/common/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SoundLength.h"

namespace platform {

StereoGains panToGains(float pan) {
    pan = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
    // The near side stays at full volume; the far side fades out.
    const int far = static_cast<int>(std::lround(255 * (1 - std::fabs(pan))));
    if (pan < 0) return {255, far};
    return {far, 255};
}

int gainToVolume(float gain) {
    gain = std::clamp(std::isfinite(gain) ? gain : 1.0f, 0.0f, 1.0f);
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card libasound prints its own errors, a screenful, before
// SDL gives up on it; our one warning line says all a player needs. SDL loads
// the library itself, so it is looked up here too rather than linked: the
// handler is process-wide, and the game still runs where ALSA is absent.
void silenceAlsaErrors() {
#ifdef __EMSCRIPTEN__
    return;  // no ALSA in a browser, and no dlopen in a static program
#endif
    static bool done = false;
    if (done) return;
    done = true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaError);
    // Kept loaded: the handler must outlive every later use of the library.
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::warn("no audio device (%s); the game runs silent", SDL_GetError());
        return nullptr;
    }
    // MP3 support may come from a plug-in; WAV always works.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        engine::warn("no audio device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (!engine::FileUtils::getInstance()->isComing(file)) engine::warn("cannot find music %s", file.c_str());
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        engine::warn("cannot decode music %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        engine::warn("cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void MixerAudio::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = nullptr;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        // One on its way is looked for again when next played.
        if (engine::FileUtils::getInstance()->isComing(file)) return nullptr;
        engine::warn("cannot find sound %s", file.c_str());
    } else if (engine::effectWithinLimits(path, file)) {  // it is decoded whole and kept
        // The file is closed here: SDL_mixer leaks it on some decode failures.
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) {
            loaded = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!loaded) engine::warn("cannot decode sound %s: %s", file.c_str(), Mix_GetError());
    }
    chunks_[file] = loaded;
    return loaded;
}

void MixerAudio::playEffect(unsigned id, const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    poll();  // so that a channel freed since the last frame is not mistaken for busy
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is dropped
    Mix_Volume(channel, gainToVolume(gain));
    const StereoGains g = panToGains(pan);
    Mix_SetPanning(channel, static_cast<Uint8>(g.left), static_cast<Uint8>(g.right));
    // An effect started while everything is paused waits with the others.
    if (effectsPaused_) pauseChannel(channel);
    channels_.started(id, channel);
}

// SDL_mixer stamps a paused channel with SDL_GetTicks() and reads a stamp of
// 0 as "not paused": in the millisecond the ticks read 0 (SDL's first, and
// again each time they wrap, every 49.7 days) a pause would do nothing. A
// channel left playing is paused again once the clock has moved on.
void MixerAudio::pauseChannel(int channel) {
    Mix_Pause(channel);
    while (Mix_Playing(channel) && !Mix_Paused(channel)) {
        SDL_Delay(1);
        Mix_Pause(channel);
    }
}

void MixerAudio::pauseAllEffects() {
    effectsPaused_ = true;
    for (int channel = 0; channel < kChannels; ++channel) pauseChannel(channel);
}

void MixerAudio::resumeAllEffects() {
    effectsPaused_ = false;
    Mix_Resume(-1);
}

void MixerAudio::stopEffect(unsigned id) {
    const int channel = channels_.channelOf(id);
    if (channel < 0) return;  // stale or unknown: whatever plays there now is another sound
    Mix_HaltChannel(channel);
    channels_.finished(channel);
}

void MixerAudio::poll() {
    // Paused channels count as playing, so a pause keeps its ids.
    for (int channel : channels_.busyChannels())
        if (!Mix_Playing(channel)) channels_.finished(channel);
}

}  // namespace platform
