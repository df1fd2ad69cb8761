#pragma once
// What a host's session tells the game: touches, the back key and the app's
// trips to the background. The session speaks only through this, so a test
// can drive it with SDL events and read what the game would have heard.
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"

namespace platform {

class GameInput {
public:
    virtual ~GameInput() = default;
    // viewPixel: in the view's pixels, origin top left.
    virtual void touch(engine::TouchPhase phase, int id, engine::Vec2 viewPixel) = 0;
    virtual void key(engine::KeyCode code, bool pressed) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

// The real game: the director's event dispatcher and the application object.
class EngineInput : public GameInput {
public:
    void touch(engine::TouchPhase phase, int id, engine::Vec2 viewPixel) override;
    void key(engine::KeyCode code, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
};

}  // namespace platform
