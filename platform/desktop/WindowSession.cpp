/*
 * Turns SDL events into the engine's touches, back key and lifecycle calls. Events enter through
 * handle(), which first lets a running demo swallow the player's takeover and then sorts by type.
 * The left mouse button plays touch 0 and fingers get ids from 1, so both can be down together.
 * Pressed state is kept here so that moves and ups without a known down are dropped, and so that
 * leaving the app or losing focus can cancel whatever is still held.
 */
#include "platform/desktop/WindowSession.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "platform/desktop/DemoDriver.h"
#include "platform/desktop/WindowMapping.h"

namespace platform {

// Gives the lowest free id. The first loop finds one past the highest in use, the second looks for
// a gap below it: with 1 and 3 taken, id starts at 4 and candidate 2 wins. With no finger down the
// result is 1.
int FingerIds::down(SDL_FingerID finger) {
    int id = 1;
    for (const auto& [f, used] : ids_)
        if (used >= id) id = used + 1;
    for (int candidate = 1; candidate < id; ++candidate) {
        bool taken = false;
        for (const auto& [f, used] : ids_) taken = taken || used == candidate;
        if (!taken) {
            id = candidate;
            break;
        }
    }
    ids_[finger] = id;
    return id;
}

int FingerIds::find(SDL_FingerID finger) const {
    auto it = ids_.find(finger);
    // -1 lies outside the ids handed out, which start at 1, so callers test for id > 0.
    return it == ids_.end() ? -1 : it->second;
}

std::vector<int> FingerIds::takeAll() {
    std::vector<int> ids;
    for (const auto& [f, id] : ids_) ids.push_back(id);
    ids_.clear();
    return ids;
}

void Session::handle(const SDL_Event& e) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The first click, touch or key of the player ends the demo and does
    // nothing else: it must not press whatever the demo was about to.
    if (demo && demo->active() && takesOver(e)) {
        // The swallowed press is not recorded, so its later moves and up find no button or finger
        // down and are dropped as well.
        demo->handOver();
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. They are skipped
            // here and below, or one finger would reach the game twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            mouse_ = mouseToView(e.button.x, e.button.y);
            dispatcher->dispatchTouch(engine::TouchPhase::Began, 0, mouse_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouse_ = mouseToView(e.motion.x, e.motion.y);
            dispatcher->dispatchTouch(engine::TouchPhase::Moved, 0, mouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            mouse_ = mouseToView(e.button.x, e.button.y);
            dispatcher->dispatchTouch(engine::TouchPhase::Ended, 0, mouse_);
            break;
        case SDL_FINGERDOWN: {
            const int id = fingers_.down(e.tfinger.fingerId);
            dispatcher->dispatchTouch(engine::TouchPhase::Began, id, fingerPoint(e));
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = fingers_.find(e.tfinger.fingerId);
            if (id > 0) dispatcher->dispatchTouch(engine::TouchPhase::Moved, id, fingerPoint(e));
            break;
        }
        case SDL_FINGERUP: {
            // The id is looked up before up() forgets it; afterwards find() would give -1 and the
            // end could not be sent.
            const int id = fingers_.find(e.tfinger.fingerId);
            if (id <= 0) break;
            fingers_.up(e.tfinger.fingerId);
            dispatcher->dispatchTouch(engine::TouchPhase::Ended, id, fingerPoint(e));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats; the game hears one press and one release.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e.window.event);
            break;
        default:
            break;
    }
}

bool Session::takesOver(const SDL_Event& e) {
    // Any mouse button counts, not just the left one. A touch's mouse copy is left out because the
    // finger event itself takes over.
    return (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) || e.type == SDL_FINGERDOWN ||
           (e.type == SDL_KEYDOWN && !e.key.repeat);
}

void Session::enterBackground() {
    // Hosts call this directly and minimising calls it too; the flag makes a second call do
    // nothing. The touches are cancelled before the application hears that it is in the
    // background.
    if (minimized) return;
    minimized = true;
    cancelTouches();
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void Session::enterForeground() {
    if (!minimized) return;
    minimized = false;
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

void Session::cancelFinger(SDL_FingerID finger) {
    const int id = fingers_.find(finger);
    // A finger that has already lifted, or whose press ended the demo, has no id and is ignored.
    if (id <= 0) return;
    fingers_.up(finger);
    engine::Director::getInstance()->getEventDispatcher()->cancelTouch(id);
}

// The button and the fingers may come up elsewhere, unseen: a phone cancels
// the touches when the system takes the screen away. Only the player's: a
// demo's drag goes on after a restore.
void Session::cancelTouches() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (mouseDown_) dispatcher->cancelTouch(0);
    mouseDown_ = false;
    // takeAll() empties the map before the first cancel goes out, so the loop runs over a copy and
    // not over the live map.
    for (int id : fingers_.takeAll()) dispatcher->cancelTouch(id);
}

void Session::handleWindow(Uint8 event) {
    // Not hidden and shown: SDL hides and shows a window of its own accord
    // (making a renderer recreates it); a host whose window is hidden only
    // by leaving calls enterBackground itself.
    if (event == SDL_WINDOWEVENT_MINIMIZED) {
        enterBackground();
    } else if (event == SDL_WINDOWEVENT_RESTORED) {
        enterForeground();
    } else if (event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Losing the focus cancels touches but leaves the game in the foreground.
        cancelTouches();
    }
}

engine::Vec2 Session::mouseToView(int x, int y) const {
    int w = 0, h = 0;
    // Mouse positions come in window units, which differ from the drawable's pixels on a
    // high-density screen, so the mapping needs both sizes.
    SDL_GetWindowSize(window_, &w, &h);
    return windowToView({static_cast<float>(x), static_cast<float>(y)}, {static_cast<float>(w), static_cast<float>(h)},
                        drawable_);
}

engine::Vec2 Session::fingerPoint(const SDL_Event& e) const {
    // SDL gives finger positions as fractions of the window, so no window size is needed.
    return fingerToView({e.tfinger.x, e.tfinger.y}, drawable_);
}

}  // namespace platform
