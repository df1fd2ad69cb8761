#pragma once
// The game's numbers for the fingers on the screen. SDL's finger ids are
// large and arbitrary (Android's pointer ids are small, but SDL promises
// nothing): the game sees the lowest id from 1 up that no finger holds (0 is
// the mouse), reused once a finger lifts.
#include <SDL_touch.h>

#include <map>
#include <vector>

#include "engine/Geometry.h"

namespace platform {

class FingerIds {
public:
    struct Held {
        int id;
        engine::Vec2 last;  // where the game last heard of it
    };

    // The id of a finger that goes down at `at`; 0 for one that is down
    // already, which keeps its id.
    int down(SDL_FingerID finger, engine::Vec2 at);
    // The id of a finger down, which is now at `at`; 0 for one never seen
    // going down (already down when the window appeared).
    int moved(SDL_FingerID finger, engine::Vec2 at);
    // The id of a finger that lifts, which is forgotten; 0 for one not down.
    int up(SDL_FingerID finger) { return take(finger).id; }
    // A finger the system took away, which is forgotten: its id (0 for one
    // not down) and where the game last heard of it.
    Held take(SDL_FingerID finger);
    // The fingers down, with their last points; none is down afterwards.
    std::vector<Held> takeAll();

private:
    std::map<SDL_FingerID, Held> held_;
};

}  // namespace platform
