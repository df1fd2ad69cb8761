// The window host's demo, driven frame by frame as the window's loop does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "platform/common/Script.h"
#include "platform/desktop/DemoDriver.h"

namespace {

using namespace engine;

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
class Elsewhere : public Listening {};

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
    void frames(platform::DemoDriver& demo, int n) {
        for (int i = 0; i < n; ++i) {
            demo.beforeFrame();
            game.director()->mainLoop(1.0f / 60);
        }
    }
    testing_support::GameHarness game;
    Listening* layer = nullptr;
};

// Each touch gets a frame of its own, and a route that is over starts again
// while the game is back where it began.
TEST_F(Demo, PlaysPacedAndGoesRoundAgain) {
    platform::DemoDriver demo(route("down 100 100\nwait 0.05\nup 100 100"));
    frames(demo, 10);
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"down@0", "up@4", "down@5", "up@9"}));
    EXPECT_TRUE(demo.active());
}

TEST_F(Demo, HandOverLiftsWhatTheDemoHoldsAndStopsIt) {
    platform::DemoDriver demo(route("down 100 100\nwait 1\nup 100 100"));
    frames(demo, 5);
    demo.handOver();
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

    platform::DemoDriver moved(route("tap 100 100\nwait 0.1"));
    auto other = Scene::create();
    auto* elsewhere = other->add(std::make_unique<Elsewhere>());
    game.director()->replaceScene(std::move(other));
    frames(moved, 30);
    EXPECT_FALSE(moved.active());
    EXPECT_EQ(elsewhere->heard.size(), 2u) << "went round again somewhere else";
}

}  // namespace
