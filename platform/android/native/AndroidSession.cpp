/*
 * Turns SDL events into calls on the game. AndroidSession::handle sends touches, back-key presses
 * and lifecycle changes on through game_ at once, while quit, renderer reset and resize just set
 * flags. The fingers_ map ties each SDL finger to a small game id and its last position, from its
 * down event until its up event or the move to the background. EngineInput passes such calls to
 * the engine's dispatcher and application.
 */
#include "platform/android/native/AndroidSession.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Director.h"
#include "platform/common/WindowMapping.h"

namespace platform {

void EngineInput::touch(engine::TouchPhase phase, int id, engine::Vec2 viewPixel) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, viewPixel);
}

void EngineInput::key(engine::KeyCode code, bool pressed) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

void EngineInput::enterBackground() {
    // Without an application object the notice is dropped.
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void EngineInput::enterForeground() {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

void AndroidSession::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_FINGERDOWN:
            fingerDown(e.tfinger);
            break;
        case SDL_FINGERMOTION:
            fingerMoved(e.tfinger);
            break;
        case SDL_FINGERUP:
            fingerUp(e.tfinger);
            break;
        // Key repeats are filtered out, so holding the key gives the game one press and one
        // release.
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The back key arrives as AC_BACK while SDL traps it; a keyboard's
            // Escape means the same to the game.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE))
                game_.key(engine::KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            break;
        case SDL_RENDER_DEVICE_RESET:
            rendererReset_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A flag rather than a count: several size changes in a row leave a single pending
            // resize.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
            break;
        default:
            break;
    }
}

engine::Vec2 AndroidSession::toView(const SDL_TouchFingerEvent& f) const {
    // SDL gives finger positions as fractions of the window, so the frame size is needed to get
    // view pixels.
    return fingerToView({f.x, f.y}, frame_);
}

// Android's pointer ids are already small, but SDL promises nothing: the game
// gets the lowest id from 1 up that no finger holds.
void AndroidSession::fingerDown(const SDL_TouchFingerEvent& f) {
    // A second down for a finger already held would otherwise replace its id, and the first touch
    // would never end.
    if (fingers_.count(f.fingerId)) return;
    // With ids 1 and 3 held, the search stops at 2; with no finger down it gives 1.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& held) { return held.second.id == id; }))
        ++id;
    const engine::Vec2 at = toView(f);
    fingers_[f.fingerId] = {id, at};
    game_.touch(engine::TouchPhase::Began, id, at);
}

void AndroidSession::fingerMoved(const SDL_TouchFingerEvent& f) {
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    // Remembered so that a later cancel can report where the finger was.
    it->second.last = toView(f);
    game_.touch(engine::TouchPhase::Moved, it->second.id, it->second.last);
}

void AndroidSession::fingerUp(const SDL_TouchFingerEvent& f) {
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    // The id is copied out first because erasing invalidates the iterator.
    const int id = it->second.id;
    fingers_.erase(it);
    game_.touch(engine::TouchPhase::Ended, id, toView(f));
}

// Fingers still down when the system takes the screen away never come up:
// the game hears them cancelled, as a phone's system does.
void AndroidSession::enterBackground() {
    // Acting on the first of repeated notices keeps background and foreground calls to the game
    // paired.
    if (background_) return;
    for (const auto& held : fingers_) game_.touch(engine::TouchPhase::Cancelled, held.second.id, held.second.last);
    // Later moves or ups of these fingers find no entry and are ignored, so a cancelled touch does
    // not end twice.
    fingers_.clear();
    background_ = true;
    game_.enterBackground();
}

void AndroidSession::enterForeground() {
    if (!background_) return;
    background_ = false;
    game_.enterForeground();
}

}  // namespace platform
