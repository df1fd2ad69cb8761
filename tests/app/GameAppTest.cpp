// Launch sequence, lifecycle and the native start hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "app/GameApp.h"
#include "app/Music.h"
#include "engine/Application.h"
#include "engine/SceneRegistry.h"
#include "menus/HelloWorld.h"

namespace {

using engine::AudioEvent;
using Kinds = std::vector<AudioEvent::Kind>;

// Launches the game inside a test harness and checks the view, the first scene, the music and the
// sound events of going to the background and back. The fixture's launch() takes a host's steps in
// order: start hook, context attributes, launch. The harness must exist before that, and anything
// a test wants launch to see, such as MUSIC or a start override, is set first. Both are shared
// between tests, so the fixture resets them. audioKinds() reduces the engine's event log to its
// kinds, so a whole sequence can be compared at once.
Kinds audioKinds() {
    Kinds out;
    for (const auto& e : engine::AudioEngine::getInstance()->events()) out.push_back(e.kind);
    return out;
}

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override { MUSIC = 1; }
    void TearDown() override {
        // An override left behind by one test would change the first scene of the next.
        engine::SceneRegistry::instance().setStartOverride("");
        MUSIC = 1;
    }
    // What a host does: the start hook, the context attributes, the launch.
    GameApp* launch() {
        game_native_start(nullptr);
        // Read only after the start hook has run, because each run of the hook puts a new app in
        // place.
        GameApp* app = GameApp::current();
        app->initGLContextAttrs();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        return app;
    }
};

TEST_F(GameAppTest, LaunchSetsUpTheEngineAndRunsTheTitleWithMusic) {
    testing_support::GameHarness h;
    // Taken before the launch, to prove afterwards that the launch kept this view and made none of
    // its own.
    engine::GLView* hostView = h.director()->getOpenGLView();
    launch();

    auto* director = h.director();
    EXPECT_EQ(director->getOpenGLView(), hostView) << "the host's view must be kept";
    EXPECT_FALSE(director->isDisplayStats());
    // The float nearest to 1/60 of a second, compared exactly.
    EXPECT_EQ(director->getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(hostView->getDesignResolutionSize(), engine::Size(768, 1024));
    EXPECT_EQ(hostView->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);

    const auto& events = h.audio()->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, AudioEvent::Music);
    EXPECT_EQ(events.front().file, "BG.mp3");
    EXPECT_TRUE(events.front().loop);
    EXPECT_TRUE(h.audio()->isMusicPlaying());

    EXPECT_EQ(h.sceneName(), "HelloWorld");
    EXPECT_FALSE(director->isFading()) << "the title comes without a transition";
}

TEST_F(GameAppTest, ContextAttributesAreTheGamesOwn) {
    testing_support::GameHarness h;
    // Each value differs from the one expected below, so the test passes only if the launch sets
    // all seven.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1, 4});
    launch();
    const engine::GLContextAttrs a = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(GameAppTest, LaunchWithoutAHostViewMakesMyGame) {
    testing_support::GameHarness h;
    // The harness gives the director a view; the reset drops it, so the launch has to make one.
    engine::Director::reset();
    ASSERT_EQ(h.director()->getOpenGLView(), nullptr);
    launch();
    ASSERT_NE(h.director()->getOpenGLView(), nullptr);
    EXPECT_EQ(h.director()->getOpenGLView()->getViewName(), "My Game");
    EXPECT_EQ(h.sceneName(), "HelloWorld");
}

TEST_F(GameAppTest, VisibleAreaFollowsTheFrameAspect) {
    struct Case {
        engine::Size frame;
        engine::Size visible;
    };
    // The height stays 1024 and the width follows the frame: 720 x 1280 gives 1024 * 720 / 1280 =
    // 576.
    const Case cases[] = {{{768, 1024}, {768, 1024}}, {{720, 1280}, {576, 1024}}, {{1536, 2048}, {768, 1024}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width);
        testing_support::GameHarness h(c.frame);
        launch();
        EXPECT_EQ(h.director()->getVisibleSize(), c.visible);
    }
}

TEST_F(GameAppTest, SoundOffAtLaunchStartsNoMusic) {
    testing_support::GameHarness h;
    MUSIC = 0;
    launch();
    for (const auto& e : h.audio()->events()) EXPECT_NE(e.kind, AudioEvent::Music);
    EXPECT_FALSE(h.audio()->isMusicPlaying());
}

TEST_F(GameAppTest, StartOverrideReplacesTheTitle) {
    testing_support::GameHarness h;
    engine::SceneRegistry::instance().setStartOverride("Level_Screen");
    launch();
    EXPECT_EQ(h.sceneName(), "Level_Screen");
}

TEST_F(GameAppTest, NativeStartLogsUnderMainAndASecondRunReplacesTheApp) {
    testing_support::GameHarness h;
    game_native_start(nullptr);
    game_native_start(nullptr);
    GameApp* second = GameApp::current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), second);
    int mainLines = 0;
    // rfind with position 0 matches only at the start of the line, so "main" further in does not
    // count.
    for (const auto& line : h.logs) mainLines += line.rfind("main", 0) == 0 ? 1 : 0;
    EXPECT_EQ(mainLines, 2);
}

// Background and foreground, with the switch as the player left it.
TEST_F(GameAppTest, LifecyclePausesAndResumesOnlyWithSoundOn) {
    struct Case {
        const char* label;
        int music;
        Kinds onBackground, onForeground;
        bool pausedAfter;
    };
    // With sound off neither step may log an event, and the audio must still be paused after the
    // return to the foreground.
    const Case cases[] = {
        {"sound on",
         1,
         {AudioEvent::MusicPause, AudioEvent::PauseAll},
         {AudioEvent::MusicResume, AudioEvent::ResumeAll},
         false},
        {"sound off", 0, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MUSIC = 1;
        testing_support::GameHarness h;
        GameApp* app = launch();
        // Sound is switched off with the title's button and not by writing MUSIC, because the
        // button also pauses the audio. That is why the background step expects a paused state
        // without any new event.
        if (c.music == 0) h.layer<HelloWorld>()->SoundBtnClicked();
        ASSERT_EQ(MUSIC, c.music);
        // Drops the events of the launch and the button, so that the lists below hold one step
        // each.
        h.clearSounds();

        app->applicationDidEnterBackground();
        EXPECT_FALSE(h.director()->isAnimating());
        EXPECT_EQ(audioKinds(), c.onBackground);
        EXPECT_TRUE(h.audio()->isMusicPaused());
        EXPECT_TRUE(h.audio()->areEffectsPaused());
        h.clearSounds();

        app->applicationWillEnterForeground();
        EXPECT_TRUE(h.director()->isAnimating());
        EXPECT_EQ(audioKinds(), c.onForeground);
        EXPECT_EQ(h.audio()->isMusicPaused(), c.pausedAfter);
        EXPECT_EQ(h.audio()->areEffectsPaused(), c.pausedAfter);
    }
}

TEST_F(GameAppTest, SwitchingSoundOnAfterASilentForegroundResumesMusic) {
    testing_support::GameHarness h;
    GameApp* app = launch();
    auto* title = h.layer<HelloWorld>();
    title->SoundBtnClicked();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    // The return to the foreground left the audio paused, so the button press that follows has to
    // resume it by itself.
    ASSERT_TRUE(h.audio()->isMusicPaused());
    title->SoundBtnClicked();
    EXPECT_TRUE(h.audio()->isMusicPlaying());
    EXPECT_EQ(h.audio()->musicFile(), "BG.mp3");
    EXPECT_FALSE(h.audio()->areEffectsPaused());
}

}  // namespace
