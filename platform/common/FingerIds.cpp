/*
 * Maps SDL fingers to small ids, held from down until take or takeAll, with moved refreshing the
 * last point in between.
 */
#include "platform/common/FingerIds.h"

#include <algorithm>

namespace platform {

int FingerIds::down(SDL_FingerID finger, engine::Vec2 at) {
    if (held_.count(finger)) return 0;
    // Tries 1, 2, 3 and so on against the held ids: with 1 and 3 down, the next finger gets 2.
    int id = 1;
    while (std::any_of(held_.begin(), held_.end(), [id](const auto& h) { return h.second.id == id; })) ++id;
    held_[finger] = {id, at};
    return id;
}

int FingerIds::moved(SDL_FingerID finger, engine::Vec2 at) {
    auto it = held_.find(finger);
    if (it == held_.end()) return 0;
    it->second.last = at;
    return it->second.id;
}

FingerIds::Held FingerIds::take(SDL_FingerID finger) {
    auto it = held_.find(finger);
    if (it == held_.end()) return {0, {}};
    const Held held = it->second;
    held_.erase(it);
    return held;
}

std::vector<FingerIds::Held> FingerIds::takeAll() {
    std::vector<Held> all;
    for (const auto& [finger, held] : held_) all.push_back(held);
    held_.clear();
    // The map is ordered by SDL finger, so sorting is what gives ascending ids.
    std::sort(all.begin(), all.end(), [](const Held& a, const Held& b) { return a.id < b.id; });
    return all;
}

}  // namespace platform
