#pragma once
// The input and lifecycle of a game in an SDL window, the same for every host
// that has one (the desktop, the browser, Android): SDL's mouse, finger, key,
// app and window events become the game's touches, back key, background and
// foreground, told through a GameInput.
#include <SDL.h>

#include <utility>

#include "engine/Geometry.h"
#include "platform/common/FingerIds.h"
#include "platform/common/GameInput.h"

namespace platform {

// Someone playing in the player's place (the desktop's demo).
class Autoplay {
public:
    virtual ~Autoplay() = default;
    virtual bool active() const = 0;
    // The player touched, clicked or pressed a key: the game is theirs.
    virtual void handOver() = 0;
};

class Session {
public:
    // window: what the mouse's coordinates are relative to; null takes them
    // as the drawable's pixels. drawable: the frame in pixels, which SDL's
    // normalised finger positions span.
    Session(GameInput& game, SDL_Window* window, engine::Size drawable)
        : game_(game), window_(window), drawable_(drawable) {}

    void handle(const SDL_Event& e);

    bool quit() const { return quit_; }
    // The window closes (the title screen's back key on the desktop).
    void close() { quit_ = true; }
    // Away from the screen: the game's animation stands still, nothing is drawn.
    bool inBackground() const { return background_; }
    // The app leaves (minimised, hidden, another app in front) or comes
    // back; leaving cancels every touch, as a phone does when the system
    // takes the screen away. A host whose window is hidden only by leaving
    // (the browser's page) calls these itself.
    void enterBackground();
    void enterForeground();
    // The system took this finger's touch away and the host knows (the
    // browser's page says so; SDL ends it as a release): the game hears it
    // cancelled, and the finger is gone.
    void cancelFinger(SDL_FingerID finger);
    // True once after the window changed size (a page resized, a fold
    // opened); the host then hands the new drawable back through setDrawable.
    bool takeResize() { return std::exchange(resized_, false); }
    void setDrawable(engine::Size drawable) { drawable_ = drawable; }
    // True once after the renderer's device was reset (its textures are gone).
    bool takeRendererReset() { return std::exchange(rendererReset_, false); }
    // While `autoplay` is active, the player's first click, touch or key
    // ends it and does nothing else: it must not press whatever the
    // autoplay was about to. Null: none.
    void setAutoplay(Autoplay* autoplay) { autoplay_ = autoplay; }

private:
    static bool takesOver(const SDL_Event& e);
    void handleWindow(Uint8 event);
    void cancelTouches();
    engine::Vec2 mouseToView(int x, int y) const;
    engine::Vec2 fingerPoint(const SDL_TouchFingerEvent& f) const;

    GameInput& game_;
    SDL_Window* window_;
    engine::Size drawable_;
    Autoplay* autoplay_ = nullptr;
    bool quit_ = false;
    bool background_ = false;
    bool resized_ = false;
    bool rendererReset_ = false;
    bool mouseDown_ = false;
    engine::Vec2 mouse_;  // where the game last heard of the button
    FingerIds fingers_;
    SDL_Keycode takeOverKey_ = SDLK_UNKNOWN;  // the key that took over, until it is released
};

}  // namespace platform
