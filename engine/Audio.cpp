/*
 * Turns each audio request into up to four steps: update the engine's own state, append an event
 * to the record, write a trace line, and forward the call to the backend if one is installed.
 * State and record therefore change the same way with or without sound output. Effects are known
 * by ids handed out here, which callers pass back to stop them.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

// Clears only the record: looped ids, music state and the id counter carry over, and the new
// backend is not told of them.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    events_.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicPaused_ = false;
    record({AudioEvent::Music, file, 0, loop});
    trace("music %s", file.c_str());
    if (backend_) backend_->playMusic(file, loop);
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    record({AudioEvent::MusicPause, {}, 0, false});
    trace("music-pause");
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    record({AudioEvent::MusicResume, {}, 0, false});
    trace("music-resume");
    if (backend_) backend_->resumeMusic();
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    // Unsigned overflow wraps the counter to 0 after the largest id; skipping to 1 keeps 0 from
    // being returned.
    if (nextId_ == 0) nextId_ = 1;
    record({AudioEvent::Effect, file, id, loop});
    if (loop) loops_.push_back(id);
    trace("sound %s loop=%d id=%u", file.c_str(), loop ? 1 : 0, id);
    if (backend_) backend_->playEffect(id, file, loop, pitch, pan, gain);
    return id;
}

void AudioEngine::pauseAllEffects() {
    effectsPaused_ = true;
    record({AudioEvent::PauseAll, {}, 0, false});
    trace("sound-pause-all");
    if (backend_) backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    effectsPaused_ = false;
    record({AudioEvent::ResumeAll, {}, 0, false});
    trace("sound-resume-all");
    if (backend_) backend_->resumeAllEffects();
}

void AudioEngine::stopEffect(unsigned id) {
    // An id that is not a tracked loop, such as a one-shot effect's, removes nothing here but is
    // still recorded and forwarded.
    loops_.erase(std::remove(loops_.begin(), loops_.end(), id), loops_.end());
    record({AudioEvent::EffectStop, {}, id, false});
    trace("sound-stop id=%u", id);
    if (backend_) backend_->stopEffect(id);
}

std::vector<unsigned> AudioEngine::activeLoops() const {
    return loops_;
}

// The backend stays installed and receives no call; ids start again at 1.
void AudioEngine::reset() {
    events_.clear();
    loops_.clear();
    musicFile_.clear();
    musicPaused_ = false;
    effectsPaused_ = false;
    nextId_ = 1;
}

void AudioEngine::record(AudioEvent event) {
    // The record serves tests and traces; a long desktop session must not
    // grow it without end, so only the most recent events are kept.
    if (events_.size() >= kMaxRecordedEvents) events_.erase(events_.begin(), events_.begin() + kMaxRecordedEvents / 2);
    // With 4096 events held, the oldest 2048 go first and this becomes the 2049th.
    events_.push_back(std::move(event));
}

}  // namespace engine
