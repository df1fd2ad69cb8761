#pragma once
// What the Android host makes of SDL's events: fingers (several at once),
// the back key and the app's trips to the background, turned into the game's
// touch, key and lifecycle calls. Plain SDL, so it also runs on the desktop.
#include <SDL_events.h>

#include <map>
#include <utility>

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"

namespace platform {

// The game's entry points the session drives.
class GameInput {
public:
    virtual ~GameInput() = default;
    virtual void touch(engine::TouchPhase phase, int id, engine::Vec2 viewPixel) = 0;
    virtual void key(engine::KeyCode code, bool pressed) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

// The real ones: the director's event dispatcher and the application object.
class EngineInput : public GameInput {
public:
    void touch(engine::TouchPhase phase, int id, engine::Vec2 viewPixel) override;
    void key(engine::KeyCode code, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
};

class AndroidSession {
public:
    // frame: the drawable in pixels, which SDL's normalised finger positions span.
    AndroidSession(GameInput& game, engine::Size frame) : game_(game), frame_(frame) {}

    void handle(const SDL_Event& e);

    bool quit() const { return quit_; }
    // Away from the screen: nothing may run or draw until it comes back.
    bool inBackground() const { return background_; }
    // True once after the GL device was reset (all uploaded textures are gone).
    bool takeRendererReset() { return std::exchange(rendererReset_, false); }
    // True once after the surface changed size (a fold opened, say); the host
    // then hands the new frame back through setFrame.
    bool takeResize() { return std::exchange(resized_, false); }
    void setFrame(engine::Size frame) { frame_ = frame; }

private:
    struct Finger {
        int id;
        engine::Vec2 last;
    };
    void fingerDown(const SDL_TouchFingerEvent& f);
    void fingerMoved(const SDL_TouchFingerEvent& f);
    void fingerUp(const SDL_TouchFingerEvent& f);
    void enterBackground();
    void enterForeground();
    engine::Vec2 toView(const SDL_TouchFingerEvent& f) const;

    GameInput& game_;
    engine::Size frame_;
    std::map<SDL_FingerID, Finger> fingers_;
    bool quit_ = false;
    bool background_ = false;
    bool rendererReset_ = false;
    bool resized_ = false;
};

}  // namespace platform
