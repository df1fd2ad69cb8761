// The window host's demo, driven frame by frame as the window's loop does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "SdlEvents.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "platform/common/FrameStep.h"
#include "platform/common/GameInput.h"
#include "platform/common/Launch.h"
#include "platform/common/Screen.h"
#include "platform/common/Script.h"
#include "platform/common/WindowSession.h"
#include "platform/desktop/DemoDriver.h"

namespace {

using namespace engine;

// Records each touch with the index of the frame that delivered it, so a test can check pacing as
// well as order: "down@0" is a press heard in the first frame.
class Listening : public Layer {
public:
    Listening() {
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch*, Event*) {
            heard.push_back("down@" + std::to_string(Director::getInstance()->getFrameIndex()));
            return true;
        };
        touch->onTouchEnded = [this](Touch*, Event*) {
            heard.push_back("up@" + std::to_string(Director::getInstance()->getFrameIndex()));
        };
        addEventListener(touch);
    }
    std::vector<std::string> heard;
};
// Records just as Listening does. Only the type differs, so the replacement scene holds a layer of
// another class.
class Elsewhere : public Listening {};

// A script that fails to parse fails the test and yields an empty route, so the empty result is
// not dereferenced.
std::vector<platform::ScriptCommand> route(const std::string& text) {
    platform::ScriptError error;
    auto parsed = platform::parseScript(text, error);
    EXPECT_TRUE(parsed) << error.message;
    return parsed ? *parsed : std::vector<platform::ScriptCommand>{};
}

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = Scene::create();
        layer = scene->add(std::make_unique<Listening>());
        game.run(std::move(scene));
    }
    // The driver goes before the main loop, as its input has to be there for the frame about to
    // run.
    void frames(platform::DemoDriver& demo, int n) {
        for (int i = 0; i < n; ++i) {
            demo.beforeFrame();
            game.director()->mainLoop(1.0f / 60);
        }
    }
    testing_support::GameHarness game;
    // Not owned: the scene holds the layer, so it is read only while that scene is still in place.
    Listening* layer = nullptr;
};

// Each touch gets a frame of its own, and a route that is over starts again
// while the game is back where it began.
TEST_F(Demo, PlaysPacedAndGoesRoundAgain) {
    platform::DemoDriver demo(route("down 100 100\nwait 0.05\nup 100 100"));
    frames(demo, 10);
    // At 60 frames a second the wait of 0.05 s takes three frames, 1 to 3. The up therefore lands
    // in frame 4, and the second round opens in frame 5.
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"down@0", "up@4", "down@5", "up@9"}));
    EXPECT_TRUE(demo.active());
}

TEST_F(Demo, HandOverLiftsWhatTheDemoHoldsAndStopsIt) {
    platform::DemoDriver demo(route("down 100 100\nwait 1\nup 100 100"));
    frames(demo, 5);
    demo.handOver();
    // These 120 frames are two seconds, well past the route's one-second wait, so a demo still
    // running would add its own up.
    frames(demo, 120);
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"down@0", "up@5"}));
    EXPECT_FALSE(demo.active());
}

TEST_F(Demo, StopsWhenTheRouteNoLongerFitsOrTheGameMovedOn) {
    testing::internal::CaptureStderr();
    platform::DemoDriver wrong(route("expect scene Nowhere\ntap 1 1"));
    frames(wrong, 3);
    EXPECT_FALSE(wrong.active());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the demo stopped"), std::string::npos);
    EXPECT_TRUE(layer->heard.empty());

    // Built while the first scene is still running. The tap then lands on the new scene, and 30
    // frames would leave room for another round of tap and six-frame wait.
    platform::DemoDriver moved(route("tap 100 100\nwait 0.1"));
    auto other = Scene::create();
    auto* elsewhere = other->add(std::make_unique<Elsewhere>());
    game.director()->replaceScene(std::move(other));
    frames(moved, 30);
    EXPECT_FALSE(moved.active());
    EXPECT_EQ(elsewhere->heard.size(), 2u) << "went round again somewhere else";
}

}  // namespace

// The window's loop on a driven clock, as the desktop runs it with --demo:
// the session hears the window minimised and restored, the frame step runs
// the demo before each of the game's steps. While the window is away the
// game stands still, and so must the route: a door's dialogue that the
// route waited through in game time.
TEST(DemoInTheBackground, TheRouteWaitsWhileTheWindowIsAway) {
    struct Away {
        double at, seconds;  // in seconds of the loop's clock from the start
    };
    struct Case {
        const char* name;
        std::vector<Away> away;
        std::string before;  // route lines before the door's
    } cases[] = {
        {"2 s during the dialogue", {{3, 2}}, ""},
        {"six times 0.7 s in 15 s", {{1, 0.7}, {3.5, 0.7}, {6, 0.7}, {8.5, 0.7}, {11, 0.7}, {13.5, 0.7}}, ""},
        // Its own trip away the route waits through on its frames.
        {"the route sends the app away itself", {}, "background\nwait 0.5\nforeground\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameHarness game;
        platform::Options opts;
        opts.assetsDir = MYGAME_ASSET_DIR;
        opts.scene = "Level_Scene_Doors";
        ASSERT_TRUE(platform::launchGame(opts, {768, 1024}, "mygame"));
        SceneRegistry::instance().setStartOverride("");
        platform::ScriptError error;
        auto route =
            platform::parseScript(c.before + "include route/Level_Scene_Doors.steps\nexpect scene Level_Scene_1\n",
                                  error, std::string(MYGAME_DEMO_DIR) + "/door.steps", platform::readScriptFile);
        ASSERT_TRUE(route) << error.message;

        platform::EngineInput input;
        platform::Session session(input, nullptr, {768, 1024});
        platform::DemoDriver demo(std::move(*route));
        session.setAutoplay(&demo);
        platform::Screen nothingToDrawOn;
        platform::FrameStep step(nothingToDrawOn, nullptr, 1.0 / 60, 0);
        step.beforeStep = [&demo] { demo.beforeFrame(); };

        testing::internal::CaptureStderr();
        const SDL_Event minimised = testing_support::windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        const SDL_Event restored = testing_support::windowEvent(SDL_WINDOWEVENT_RESTORED);
        // Frame by frame (a 1/60 s frame is the step, so each frame runs one).
        for (long frame = 1; frame <= 60 * 40 && demo.active(); ++frame) {
            const double now = frame / 60.0;
            for (const Away& a : c.away) {
                if (std::abs(now - a.at) < 0.5 / 60) session.handle(minimised);
                if (std::abs(now - (a.at + a.seconds)) < 0.5 / 60) session.handle(restored);
            }
            step.run(now, session.inBackground());
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warnings.find("the demo stopped"), std::string::npos) << warnings;
        EXPECT_EQ(game.sceneName(), "Level_Scene_1") << "the route's door opened";
    }
}
