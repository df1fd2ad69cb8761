#pragma once
// SDL events as a host receives them, for the host tests.
#include <SDL.h>

namespace testing_support {

// A finger event; x and y are fractions of the window, as SDL reports them.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace testing_support
