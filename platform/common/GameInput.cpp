/*
 * Forwards touches and keys to the director's event dispatcher, and background changes to the
 * application object.
 */
#include "platform/common/GameInput.h"

#include "engine/Application.h"
#include "engine/Director.h"

namespace platform {

void EngineInput::touch(engine::TouchPhase phase, int id, engine::Vec2 viewPixel) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, viewPixel);
}

void EngineInput::key(engine::KeyCode code, bool pressed) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

void EngineInput::enterBackground() {
    // Without an application object the change is dropped, not kept for later; the foreground call
    // below does the same.
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void EngineInput::enterForeground() {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace platform
