// The window hosts' session with a mouse: SDL's events in, what the game
// hears out. (Fingers, the back key and the app's lifecycle as a phone sends
// them are in tests/android.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingInput.h"
#include "SdlEvents.h"
#include "platform/common/WindowSession.h"

namespace {

using testing_support::finger;
using testing_support::key;
using testing_support::mouseButton;
using testing_support::mouseMotion;
using testing_support::windowEvent;
using Calls = std::vector<std::string>;

constexpr Uint32 kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP;

// What the player does with the mouse, and what the game must hear of it.
// Without a window the mouse's coordinates are the view's pixels.
TEST(WindowSession, TheMouseIsTouchZero) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Calls heard;
    } cases[] = {
        {"a drag with the left button",
         {mouseMotion(5, 5), mouseButton(kDown, 10, 20), mouseMotion(30, 40), mouseButton(kUp, 50, 60),
          mouseMotion(70, 80)},
         {"began 0 10,20", "moved 0 30,40", "ended 0 50,60"}},
        {"other buttons and SDL's copies of touches are no touch",
         {mouseButton(kDown, 10, 20, SDL_BUTTON_RIGHT), mouseButton(kUp, 10, 20, SDL_BUTTON_RIGHT),
          mouseButton(kDown, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseButton(kUp, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        // The button comes up over another window, unseen: the game hears
        // it cancelled, and the next click is a click.
        {"losing focus lifts the button",
         {mouseButton(kDown, 10, 20), mouseMotion(15, 25), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          mouseButton(kDown, 30, 40), mouseButton(kUp, 30, 40)},
         {"began 0 10,20", "moved 0 15,25", "cancelled 0 15,25", "began 0 30,40", "ended 0 30,40"}},
        {"an up after the focus came back ends nothing",
         {mouseButton(kDown, 10, 20), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(kUp, 10, 20), mouseButton(kDown, 30, 40)},
         {"began 0 10,20", "cancelled 0 10,20", "began 0 30,40"}},
        {"losing focus lifts the fingers too",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          finger(SDL_FINGERUP, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.25f, 0.5f)},
         {"began 1 384,512", "cancelled 1 384,512", "began 1 192,512"}},
        {"a minimise lifts the button before the app leaves",
         {mouseButton(kDown, 10, 20), windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_RESTORED), mouseButton(kDown, 30, 40)},
         {"began 0 10,20", "cancelled 0 10,20", "background", "foreground", "began 0 30,40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::RecordingInput game;
        platform::Session session(game, nullptr, {768, 1024});
        for (const SDL_Event& e : c.events) session.handle(e);
        EXPECT_EQ(game.calls, c.heard);
    }
}

// The browser's page says which touch the system cancelled (SDL ends it as a
// release): the game hears that finger cancelled where it last heard of it,
// the other goes on, and the cancelled one's up ends nothing.
TEST(WindowSession, AFingerTheSystemCancelsIsCancelledAlone) {
    testing_support::RecordingInput game;
    platform::Session session(game, nullptr, {768, 1024});
    session.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    session.handle(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    session.handle(finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
    session.cancelFinger(7);
    session.cancelFinger(9);  // never down
    session.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    session.handle(finger(SDL_FINGERUP, 8, 0.75f, 0.5f));
    EXPECT_EQ(game.calls, (Calls{"began 1 384,512", "moved 1 192,512", "began 2 576,512", "cancelled 1 192,512",
                                 "ended 2 576,512"}));
}

class Standing : public platform::Autoplay {
public:
    bool active() const override { return active_; }
    void handOver() override { active_ = false; }

private:
    bool active_ = true;
};

// The player's first click, touch or key ends the autoplay and does nothing
// else; the release of that click or key is nothing to the game either.
TEST(WindowSession, ThePlayersFirstInputTakesOverFromTheAutoplay) {
    const std::vector<SDL_Event> firsts[] = {
        {mouseButton(kDown, 10, 20), mouseMotion(12, 22), mouseButton(kUp, 10, 20)},
        {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)},
    };
    for (const auto& first : firsts) {
        testing_support::RecordingInput game;
        Standing autoplay;
        platform::Session session(game, nullptr, {768, 1024});
        session.setAutoplay(&autoplay);
        session.handle(mouseMotion(1, 1));  // moving the mouse is no take-over
        EXPECT_TRUE(autoplay.active());
        for (const SDL_Event& e : first) session.handle(e);
        EXPECT_FALSE(autoplay.active());
        EXPECT_EQ(game.calls, Calls{}) << first.front().type;
        session.handle(mouseButton(kDown, 30, 40));
        EXPECT_EQ(game.calls, Calls{"began 0 30,40"}) << first.front().type;
    }
}

}  // namespace
