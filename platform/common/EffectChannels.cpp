/*
 * Keeps two tables that mirror each other, channel to id and id to channel, so both directions can
 * be looked up. A start first clears the channel's previous id, then the id's previous channel; an
 * end clears both sides.
 */
#include "platform/common/EffectChannels.h"

namespace platform {

EffectChannels::EffectChannels(int channelCount) : idOnChannel_(channelCount > 0 ? channelCount : 0, 0u) {}

void EffectChannels::started(unsigned id, int channel) {
    if (id == 0 || channel < 0 || channel >= channelCount()) return;
    // With id 7 on channel 2, starting id 9 there erases 7 first; otherwise channelOf(7) would
    // still give 2 and reach the newer sound.
    finished(channel);
    // An id plays on one channel only; a repeated start moves it.
    auto old = channelOfId_.find(id);
    if (old != channelOfId_.end()) idOnChannel_[old->second] = 0;
    idOnChannel_[channel] = id;
    channelOfId_[id] = channel;
}

int EffectChannels::channelOf(unsigned id) const {
    auto it = channelOfId_.find(id);
    return it == channelOfId_.end() ? -1 : it->second;
}

unsigned EffectChannels::idOn(int channel) const {
    if (channel < 0 || channel >= channelCount()) return 0;
    return idOnChannel_[channel];
}

void EffectChannels::finished(int channel) {
    if (channel < 0 || channel >= channelCount()) return;
    unsigned id = idOnChannel_[channel];
    if (id == 0) return;
    channelOfId_.erase(id);
    idOnChannel_[channel] = 0;
}

std::vector<int> EffectChannels::busyChannels() const {
    std::vector<int> busy;
    for (int c = 0; c < channelCount(); ++c)
        if (idOnChannel_[c] != 0) busy.push_back(c);
    return busy;
}

}  // namespace platform
