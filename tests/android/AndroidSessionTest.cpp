// The window hosts' session as the Android host uses it: SDL's events as the
// phone delivers them, and what the game hears of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "RecordingInput.h"
#include "SdlEvents.h"
#include "app/GameApp.h"
#include "app/Music.h"
#include "engine/Application.h"
#include "platform/common/Launch.h"
#include "platform/common/WindowSession.h"

namespace {

using engine::TouchPhase;
using testing_support::finger;
using testing_support::key;
using testing_support::RecordingInput;
using testing_support::windowEvent;

SDL_Event app(Uint32 type) {
    return testing_support::plainEvent(type);
}

class AndroidSessionTest : public ::testing::Test {
protected:
    void send(const std::vector<SDL_Event>& events) {
        for (const auto& e : events) session.handle(e);
    }
    // Declared before the session because members are built in declaration order and the session
    // is constructed with it.
    RecordingInput game;
    platform::Session session{game, nullptr, {720, 1280}};
};

// Ids start at 1 and the lowest free one is handed out: 40 gets 1 and 7 gets 2, then 99 gets 1
// again because 40 has lifted by that time, while 7 keeps its 2 throughout.
TEST_F(AndroidSessionTest, SeveralFingersGetTheirOwnIdsAndPixelPositions) {
    // Android numbers pointers from 0 and reuses them; ids here are arbitrary.
    send({finger(SDL_FINGERDOWN, 40, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f),
          finger(SDL_FINGERMOTION, 7, 0.2f, 0.8f), finger(SDL_FINGERUP, 40, 0.5f, 0.5f),
          finger(SDL_FINGERDOWN, 99, 1.0f, 1.0f), finger(SDL_FINGERUP, 7, 0.2f, 0.75f),
          finger(SDL_FINGERUP, 99, 1.0f, 1.0f)});
    // Positions are fractions of the 720x1280 drawable: 0.5 and 0.25 give 360,320, and 0.1 and 0.9
    // give 72,1152. A lift carries its own position, so finger 40 ends at 360,640 although no
    // motion came before it.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"began 1 360,320", "began 2 72,1152", "moved 2 144,1024",
                                                     "ended 1 360,640", "began 1 720,1280", "ended 2 144,960",
                                                     "ended 1 720,1280"}));
}

// Finger 3 moves and lifts without a start, so nothing is passed on and no id is used up: finger 4
// still gets 1. Its second start at 0.6 is dropped too, neither beginning another touch nor moving
// the first.
TEST_F(AndroidSessionTest, FingersNeverSeenGoingDownAreIgnored) {
    // A finger already down when the game's window appeared.
    send({finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
          finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 4, 0.6f, 0.6f)});
    EXPECT_EQ(game.calls, (std::vector<std::string>{"began 1 360,640"}));
}

// SDL sends a "will" and a "did" event for each change, and here some come twice; the game must
// still hear one background and one foreground, in that order.
TEST_F(AndroidSessionTest, GoingAwayCancelsHeldFingersAndPairsTheLifecycleCalls) {
    send({finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f),
          finger(SDL_FINGERMOTION, 1, 0.25f, 0.25f), app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND),
          app(SDL_APP_DIDENTERBACKGROUND)});
    // The state is checked before the return events, since the list of calls alone would not show
    // what inBackground() answers in between.
    EXPECT_TRUE(session.inBackground());
    // The lifted fingers of the system's gesture are gone for the game.
    send({finger(SDL_FINGERUP, 0, 0.5f, 0.5f), app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND),
          app(SDL_APP_WILLENTERFOREGROUND)});
    EXPECT_FALSE(session.inBackground());
    // Each cancel carries the finger's last known position, so finger 1 is cancelled at 180,320,
    // where it moved to, and not at its start of 180,640. Both cancels come before the background
    // call, and the late lift of finger 0 adds no "ended".
    EXPECT_EQ(game.calls, (std::vector<std::string>{"began 1 360,640", "began 2 180,640", "moved 2 180,320",
                                                     "cancelled 1 360,640", "cancelled 2 180,320", "background",
                                                     "foreground"}));
}

// A new session counts as being in the foreground already, so there is no change to report.
TEST_F(AndroidSessionTest, ForegroundWithoutBackgroundIsNoLifecycleCall) {
    send({app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_TRUE(game.calls.empty());
}

// Back and Escape both reach the game as KEY_BACK, which makes two pairs of calls. The repeated
// press in the first pair is dropped, and the letter key produces no call at all.
TEST_F(AndroidSessionTest, TheBackKeyReachesTheGameAsBackWithoutRepeats) {
    const int back = static_cast<int>(engine::KeyCode::KEY_BACK);
    send({key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_AC_BACK, true), key(SDL_KEYUP, SDLK_AC_BACK),
          key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a), key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)});
    const std::string down = "key-down " + std::to_string(back), up = "key-up " + std::to_string(back);
    EXPECT_EQ(game.calls, (std::vector<std::string>{down, up, down, up}));
}

TEST_F(AndroidSessionTest, QuitTerminateAndDeviceResetAreReported) {
    EXPECT_FALSE(session.quit());
    EXPECT_FALSE(session.takeRendererReset());
    send({app(SDL_RENDER_DEVICE_RESET)});
    EXPECT_TRUE(session.takeRendererReset());
    // Taking the reset also clears it, so a host that polls this rebuilds its renderer once for
    // each event.
    EXPECT_FALSE(session.takeRendererReset()) << "a reset is reported once";
    for (Uint32 type : {SDL_QUIT, SDL_APP_TERMINATING}) {
        // A fresh session for each type, so that a quit set by the first event cannot satisfy the
        // check on the second.
        RecordingInput other;
        platform::Session s(other, nullptr, {720, 1280});
        s.handle(app(type));
        EXPECT_TRUE(s.quit()) << type;
    }
}

// The session only reports that the size changed; the new drawable is handed to it by
// setDrawable(), and touches scale by that from then on. Half of 1080x2340 gives 540,1170, where
// the old size would have given 360,640. A moved window is not a resize.
TEST_F(AndroidSessionTest, ASurfaceOfANewSizeIsReportedOnceAndFingersFollowIt) {
    send({windowEvent(SDL_WINDOWEVENT_MOVED)});
    EXPECT_FALSE(session.takeResize());
    send({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
    EXPECT_TRUE(session.takeResize());
    EXPECT_FALSE(session.takeResize());
    session.setDrawable({1080, 2340});
    send({finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f)});
    EXPECT_EQ(game.calls, (std::vector<std::string>{"began 1 540,1170"}));
}

// The real game behind the session: the back key on the title screen asks
// the host once, and a trip to the background pauses and resumes the music.
TEST(AndroidSessionWithGame, BackKeyAndLifecycleReachTheTitleScreen) {
    testing_support::GameHarness h({720, 1280});
    // Outlives the callback's use below, which counts through a reference to it.
    int backCalls = 0;
    platform::installHostMethods(h.host, [&backCalls] { ++backCalls; });
    // Music is switched on before the game starts, so that the trip to the background has
    // something to pause.
    MUSIC = 1;
    game_native_start(nullptr);
    engine::Application* gameApp = engine::Application::getInstance();
    ASSERT_NE(gameApp, nullptr);
    gameApp->initGLContextAttrs();
    ASSERT_TRUE(gameApp->applicationDidFinishLaunching());
    h.frames(2);

    // EngineInput takes the place of the recording input here, so the session's events reach the
    // running game.
    platform::EngineInput input;
    platform::Session session(input, nullptr, {720, 1280});
    session.handle(key(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_EQ(backCalls, 0) << "the title screen answers the key's release";
    session.handle(key(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_EQ(backCalls, 1);
    EXPECT_EQ(h.sceneName(), "HelloWorld") << "the game itself neither quits nor changes scene";

    // Drops the sounds made while starting up, so the comparison below sees only what the
    // lifecycle events cause.
    h.clearSounds();
    // One event each way is enough: the background is entered on the "did" event alone and left on
    // the "will" event alone.
    session.handle(app(SDL_APP_DIDENTERBACKGROUND));
    session.handle(app(SDL_APP_WILLENTERFOREGROUND));
    std::vector<engine::AudioEvent::Kind> kinds;
    for (const auto& e : h.audio()->events()) kinds.push_back(e.kind);
    // The order counts as well: music comes before the other sounds, both when pausing and when
    // resuming.
    EXPECT_EQ(kinds, (std::vector<engine::AudioEvent::Kind>{engine::AudioEvent::MusicPause,
                                                             engine::AudioEvent::PauseAll,
                                                             engine::AudioEvent::MusicResume,
                                                             engine::AudioEvent::ResumeAll}));
}

}  // namespace
