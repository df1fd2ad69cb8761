#pragma once
// The game's audio: background music and effects. AudioEngine keeps ids and
// state and writes the trace; a backend (SDL_mixer in the desktop host) makes
// the sound. Without a backend it is the recorder used by headless runs and tests.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // The id is the engine's; the backend maps it to whatever it plays on.
    virtual void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopEffect(unsigned id) = 0;
};

struct AudioEvent {
    enum Kind { Music, MusicPause, MusicResume, Effect, EffectStop, PauseAll, ResumeAll } kind;
    std::string file;
    unsigned id = 0;
    bool loop = false;
};

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Installs a backend (null: record only). Also clears the record.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Returns a fresh id, never 0, even when the file cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopEffect(unsigned id);

    // Recorder view, for tests.
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    bool isMusicPlaying() const { return !musicFile_.empty() && !musicPaused_; }
    bool isMusicPaused() const { return musicPaused_; }
    const std::string& musicFile() const { return musicFile_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    // Looped effects started and not stopped.
    std::vector<unsigned> activeLoops() const;
    void reset();

    static constexpr size_t kMaxRecordedEvents = 4096;

private:
    void record(AudioEvent event);
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioEvent> events_;
    std::vector<unsigned> loops_;
    std::string musicFile_;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    unsigned nextId_ = 1;
};

}  // namespace engine
