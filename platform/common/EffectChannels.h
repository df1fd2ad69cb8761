#pragma once
// Which engine effect id plays on which mixer channel. Channels are reused as
// soon as a sound ends, so an id is only good while its own sound plays: a
// stale id must never reach the newer sound on its old channel.
#include <map>
#include <vector>

namespace platform {

class EffectChannels {
public:
    explicit EffectChannels(int channelCount);

    int channelCount() const { return static_cast<int>(idOnChannel_.size()); }
    // `channel` now plays `id`; whatever played there before is forgotten.
    void started(unsigned id, int channel);
    // The channel that still plays `id`, or -1 (unknown, stopped or replaced).
    int channelOf(unsigned id) const;
    // The id playing on `channel`, 0 when none.
    unsigned idOn(int channel) const;
    // The sound on `channel` ended (halted or played out).
    void finished(int channel);
    // Channels that hold an id, for polling which of them ended.
    std::vector<int> busyChannels() const;

private:
    std::vector<unsigned> idOnChannel_;
    std::map<unsigned, int> channelOfId_;
};

}  // namespace platform
