#include "platform/common/WindowSession.h"

#include "platform/common/WindowMapping.h"

namespace platform {

using engine::TouchPhase;

void Session::handle(const SDL_Event& e) {
    if (autoplay_ && autoplay_->active() && takesOver(e)) {
        autoplay_->handOver();
        // Its release is no key of the game's either (the back key's
        // release would close the game on the title screen).
        if (e.type == SDL_KEYDOWN) takeOverKey_ = e.key.keysym.sym;
        return;
    }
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
        // The mouse is touch 0, its left button the finger; SDL's copies of
        // touches as mouse events are left out (the fingers come on their own).
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            mouse_ = mouseToView(e.button.x, e.button.y);
            game_.touch(TouchPhase::Began, 0, mouse_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouse_ = mouseToView(e.motion.x, e.motion.y);
            game_.touch(TouchPhase::Moved, 0, mouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            mouse_ = mouseToView(e.button.x, e.button.y);
            game_.touch(TouchPhase::Ended, 0, mouse_);
            break;
        case SDL_FINGERDOWN: {
            const engine::Vec2 at = fingerPoint(e.tfinger);
            if (const int id = fingers_.down(e.tfinger.fingerId, at)) game_.touch(TouchPhase::Began, id, at);
            break;
        }
        case SDL_FINGERMOTION: {
            const engine::Vec2 at = fingerPoint(e.tfinger);
            if (const int id = fingers_.moved(e.tfinger.fingerId, at)) game_.touch(TouchPhase::Moved, id, at);
            break;
        }
        case SDL_FINGERUP:
            if (const int id = fingers_.up(e.tfinger.fingerId))
                game_.touch(TouchPhase::Ended, id, fingerPoint(e.tfinger));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Android's back key arrives as AC_BACK while SDL traps it; a
            // keyboard's Escape means the same to the game.
            if (e.key.repeat) break;
            if (e.type == SDL_KEYUP && e.key.keysym.sym == takeOverKey_) {
                takeOverKey_ = SDLK_UNKNOWN;
                break;
            }
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                game_.key(engine::KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e.window.event);
            break;
        case SDL_RENDER_DEVICE_RESET:
            rendererReset_ = true;
            break;
        default:
            break;
    }
}

bool Session::takesOver(const SDL_Event& e) {
    return (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) || e.type == SDL_FINGERDOWN ||
           (e.type == SDL_KEYDOWN && !e.key.repeat);
}

void Session::enterBackground() {
    if (background_) return;
    background_ = true;
    cancelTouches();
    game_.enterBackground();
}

void Session::enterForeground() {
    if (!background_) return;
    background_ = false;
    game_.enterForeground();
}

void Session::cancelFinger(SDL_FingerID finger) {
    const FingerIds::Held held = fingers_.take(finger);
    if (held.id) game_.touch(TouchPhase::Cancelled, held.id, held.last);
}

// The button and the fingers may come up elsewhere, unseen: the game hears
// them cancelled where it last heard of them, as a phone's system cancels
// the touches when it takes the screen away. Only the player's: an
// autoplay's drag goes on after a restore.
void Session::cancelTouches() {
    if (mouseDown_) game_.touch(TouchPhase::Cancelled, 0, mouse_);
    mouseDown_ = false;
    for (const FingerIds::Held& held : fingers_.takeAll()) game_.touch(TouchPhase::Cancelled, held.id, held.last);
}

void Session::handleWindow(Uint8 event) {
    // Not hidden and shown: SDL hides and shows a window of its own accord
    // (making a renderer recreates it).
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized_ = true;
            break;
        default:
            break;
    }
}

engine::Vec2 Session::mouseToView(int x, int y) const {
    const engine::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    if (!window_) return point;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToView(point, {static_cast<float>(w), static_cast<float>(h)}, drawable_);
}

engine::Vec2 Session::fingerPoint(const SDL_TouchFingerEvent& f) const {
    return fingerToView({f.x, f.y}, drawable_);
}

}  // namespace platform
