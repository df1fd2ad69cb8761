#pragma once
// The input and lifecycle of a window session, shared by the hosts that draw
// into an SDL window (the desktop and the browser): SDL's mouse, finger, key
// and window events become the game's touches, back key, background and
// foreground.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/Geometry.h"

namespace platform {

class DemoDriver;

// SDL finger ids are large and arbitrary; the game sees small ids from 1 up
// (0 is the mouse), reused once a finger lifts.
class FingerIds {
public:
    int down(SDL_FingerID finger);
    int find(SDL_FingerID finger) const;
    void up(SDL_FingerID finger) { ids_.erase(finger); }
    // The game's ids of the fingers down; none is down afterwards.
    std::vector<int> takeAll();

private:
    std::map<SDL_FingerID, int> ids_;
};

// The input and lifecycle state of one session.
class Session {
public:
    Session(SDL_Window* window, engine::Size drawable) : window_(window), drawable_(drawable) {}

    bool quit = false;
    bool minimized = false;
    DemoDriver* demo = nullptr;  // the game playing itself, until the player takes over

    void handle(const SDL_Event& e);
    // The drawable's size in pixels, when the window changed size.
    void setDrawable(engine::Size drawable) { drawable_ = drawable; }
    // The app leaves (hidden, minimised) or comes back; leaving cancels
    // every touch, as a phone does when the system takes the screen away.
    void enterBackground();
    void enterForeground();
    // The system took this finger's touch away (the browser says which): the
    // game hears a cancel, not an end, and the finger is gone.
    void cancelFinger(SDL_FingerID finger);

private:
    static bool takesOver(const SDL_Event& e);
    void handleWindow(Uint8 event);
    void cancelTouches();
    engine::Vec2 mouseToView(int x, int y) const;
    engine::Vec2 fingerPoint(const SDL_Event& e) const;

    SDL_Window* window_;
    engine::Size drawable_;
    bool mouseDown_ = false;
    engine::Vec2 mouse_;
    FingerIds fingers_;
};

}  // namespace platform
