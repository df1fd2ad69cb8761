// The monkey: how it cuts the scenes' routes into drags, what it counts as a
// broken game, and that it finds a fault and says at which event.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/NodeRef.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Sprite.h"
#include "platform/headless/Monkey.h"

using platform::Monkey;
using Kind = platform::ScriptCommand::Kind;

namespace {

// --- routes ---------------------------------------------------------------------------

struct Cut {
    const char* script;
    std::vector<std::vector<Kind>> segments;
};

TEST(MonkeyRoutes, ASegmentRunsFromATouchWithNoFingerDownToTheNext) {
    const Cut cases[] = {
        // A drag with its waits is one segment; the next down starts another.
        {"down 1 1\nmove 2 2\nup 2 2\nwait 0.5\ndown 3 3\nup 3 3\n",
         {{Kind::Down, Kind::Move, Kind::Up, Kind::Wait}, {Kind::Down, Kind::Up}}},
        // A second finger while the first is down stays in the same segment.
        {"down 1 1\ndown 2 2 1\nup 2 2 1\nmove 3 3\nup 3 3\ntap 5 5\n",
         {{Kind::Down, Kind::Down, Kind::Up, Kind::Move, Kind::Up}, {Kind::Tap}}},
        // A drag keeps its finger down until the up.
        {"drag 1 1 9 9 3\nwait 1\ntap 4 4\nup 9 9\ntap 5 5\n",
         {{Kind::Drag, Kind::Wait, Kind::Tap, Kind::Up}, {Kind::Tap}}},
        // Waits before the first touch go with it; shots and expectations are dropped.
        {"wait 0.5\nshot a\nexpect scene X\ntap 1 1\nshot b\ntap rateButton\nkey back\n",
         {{Kind::Wait, Kind::Tap}, {Kind::TapNode, Kind::KeyBack}}},
        // A script without a touch is one segment of waits.
        {"wait 1\nwait 2\n", {{Kind::Wait, Kind::Wait}}},
    };
    for (const Cut& c : cases) {
        SCOPED_TRACE(c.script);
        platform::ScriptError error;
        auto commands = platform::parseScript(c.script, error);
        ASSERT_TRUE(commands) << error.message;
        const auto segments = platform::cutIntoSegments(*commands);
        ASSERT_EQ(segments.size(), c.segments.size());
        for (size_t i = 0; i < segments.size(); ++i) {
            std::vector<Kind> kinds;
            for (const auto& cmd : segments[i]) kinds.push_back(cmd.kind);
            EXPECT_EQ(kinds, c.segments[i]) << "segment " << i;
        }
    }
}

// --- what counts as broken ------------------------------------------------------------

// A screen that reports what a test tells it to, and holds the loops it is given.
class ProbeLayer : public engine::Layer {
public:
    std::string problem;
    std::vector<unsigned> loops;
    void checkState(std::vector<std::string>& problems, std::vector<unsigned>& held) const override {
        if (!problem.empty()) problems.push_back(problem);
        held.insert(held.end(), loops.begin(), loops.end());
    }
};

class MonkeyCheck : public ::testing::Test {
protected:
    testing_support::GameHarness h;
    ProbeLayer* layer = nullptr;
    engine::Sprite* sprite = nullptr;

    void SetUp() override {
        auto scene = engine::Scene::create();
        layer = scene->add(std::make_unique<ProbeLayer>());
        auto picture = engine::Sprite::create("son.png");
        picture->setName("probe");
        sprite = layer->add(std::move(picture));
        h.run(std::move(scene));
        h.frames(1);
    }
};

TEST_F(MonkeyCheck, ASoundGameHasNothingBroken) {
    EXPECT_EQ(Monkey::brokenInvariant(), "");
}

TEST_F(MonkeyCheck, APositionScaleOrRotationThatIsNotFiniteNamesItsNode) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::function<void(engine::Node*)> spoil[] = {
        [nan](engine::Node* n) { n->setPosition(nan, 3); }, [inf](engine::Node* n) { n->setPosition(3, -inf); },
        [inf](engine::Node* n) { n->setScaleX(inf); },      [nan](engine::Node* n) { n->setScaleY(nan); },
        [nan](engine::Node* n) { n->setRotation(nan); },
    };
    for (const auto& s : spoil) {
        sprite->setPosition(1, 2);
        sprite->setScale(1);
        sprite->setRotation(0);
        s(sprite);
        const std::string broken = Monkey::brokenInvariant();
        EXPECT_NE(broken.find("probe has position"), std::string::npos) << broken;
    }
}

TEST_F(MonkeyCheck, AScreensOwnProblemIsReportedWithItsClass) {
    layer->problem = "activeTool is 9";
    const std::string broken = Monkey::brokenInvariant();
    EXPECT_NE(broken.find("ProbeLayer"), std::string::npos) << broken;
    EXPECT_NE(broken.find("activeTool is 9"), std::string::npos) << broken;
}

TEST_F(MonkeyCheck, ALoopedEffectNoScreenHoldsPlaysWithoutItsFlag) {
    const unsigned id = h.audio()->playEffect("Mask.mp3", true);
    h.audio()->playEffect("button.mp3", false);  // effects that end by themselves are no one's
    EXPECT_EQ(Monkey::brokenInvariant(), "the looped effect id=" + std::to_string(id) + " plays without its flag");
    layer->loops = {id};
    EXPECT_EQ(Monkey::brokenInvariant(), "");
    layer->loops.clear();
    h.audio()->stopEffect(id);
    EXPECT_EQ(Monkey::brokenInvariant(), "");
}

// --- the monkey at work ---------------------------------------------------------------

// Plants a fault on the twentieth touch that begins on it, one the monkey
// must find, and find at the same event for the same seed: its node's
// position turns to nan, or it keeps in a member a picture it made for the
// x-ray but never added, which is gone as soon as it is made.
class TrapLayer : public engine::Layer {
public:
    enum class Fault { NanPosition, PictureNeverAdded };
    explicit TrapLayer(Fault fault) : fault_(fault) {}
    int touchesBegun = 0;
    engine::NodeRef<engine::Sprite> target;
    engine::NodeRef<engine::Sprite> xrayOverlay;
    bool init() override {
        auto picture = engine::Sprite::create("son.png");
        picture->setName("target");
        target = add(std::move(picture));
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            if (++touchesBegun == 20) plant();
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }

private:
    void plant() {
        if (fault_ == Fault::NanPosition) {
            target->setPosition(std::numeric_limits<float>::quiet_NaN(), 0);
            return;
        }
        auto overlay = engine::Sprite::create("son.png");
        overlay->setName("xrayOverlay");
        xrayOverlay = overlay.get();
    }
    Fault fault_;
};

std::string playTrap(TrapLayer::Fault fault, uint32_t seed, long events, int* touches = nullptr) {
    testing_support::GameHarness h;
    auto scene = engine::Scene::create();
    auto layer = std::make_unique<TrapLayer>(fault);
    layer->init();
    TrapLayer* trap = scene->add(std::move(layer));
    h.run(std::move(scene));
    h.frames(1);
    platform::RouteBook none;
    Monkey monkey(seed, none);
    const bool ok = monkey.play(events);
    if (touches) *touches = trap->touchesBegun;
    return ok ? std::string() : monkey.failure();
}

TEST(MonkeyAtWork, FindsAPlantedFaultAtTheSameEventForTheSameSeed) {
    using Fault = TrapLayer::Fault;
    const struct Case {
        Fault fault;
        const char* problem;
    } cases[] = {
        {Fault::NanPosition, "target has position nan,0"},
        {Fault::PictureNeverAdded, "a handle still names xrayOverlay (Sprite), which was destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        int touches = 0;
        const std::string failure = playTrap(c.fault, 7, 500, &touches);
        EXPECT_EQ(touches, 20);  // it stopped at the event that planted the fault
        EXPECT_EQ(failure.rfind("event ", 0), 0u) << failure;
        EXPECT_NE(failure.find(c.problem), std::string::npos) << failure;
        EXPECT_EQ(playTrap(c.fault, 7, 500), failure);
        // Too few events to get there: nothing broke, and a screen without a
        // map button has nothing to leave through.
        EXPECT_EQ(playTrap(c.fault, 7, 5), "");
    }
}

TEST(MonkeyAtWork, DrawsNothingFromTheGamesRandomSource) {
    engine::seedRandom(42);
    const uint32_t first = engine::random32();
    {
        testing_support::GameHarness h;
        h.run(engine::Scene::create());
        h.frames(1);
        engine::seedRandom(42);
        platform::RouteBook none;
        Monkey monkey(42, none);
        EXPECT_TRUE(monkey.play(300)) << monkey.failure();
    }
    EXPECT_EQ(engine::random32(), first);
}

// A map button whose popup is whatever the test makes of it.
class MapLayer : public engine::Layer {
public:
    enum class Yes { None, ToTitle, ToMap };
    explicit MapLayer(Yes yes) : yes_(yes) {}
    bool init() override {
        auto item = engine::MenuItemImage::create("map.png", "map.png", [this](engine::Ref*) { openPopup(); });
        item->setName("mapItem");
        item->setPosition(48, 976);
        add(engine::Menu::createWithItem(std::move(item)));
        return true;
    }

private:
    void openPopup() {
        if (yes_ == Yes::None || popupOpen_) return;
        popupOpen_ = true;
        auto item = engine::MenuItemImage::create("yes_btn.png", "yes_btn.png", [this](engine::Ref*) {
            const char* next = yes_ == Yes::ToMap ? "Level_Screen" : "HelloWorld";
            engine::Director::getInstance()->replaceScene(engine::SceneRegistry::instance().create(next), 1.0f);
        });
        item->setName("yesItem");
        item->setPosition(312, 375);
        add(engine::Menu::createWithItem(std::move(item)));
    }
    Yes yes_;
    bool popupOpen_ = false;
};

std::string leaveThrough(MapLayer::Yes yes) {
    testing_support::GameHarness h;
    auto scene = engine::Scene::create();
    auto layer = std::make_unique<MapLayer>(yes);
    layer->init();
    scene->add(std::move(layer));
    h.run(std::move(scene));
    h.frames(1);
    platform::RouteBook none;
    Monkey monkey(3, none);
    return monkey.play(1) ? std::string() : monkey.failure();
}

TEST(MonkeyAtWork, TheSceneMustBeLeftThroughItsMapButtonAndYes) {
    EXPECT_EQ(leaveThrough(MapLayer::Yes::ToMap), "");
    EXPECT_NE(leaveThrough(MapLayer::Yes::None).find("the map button opened no popup in MapLayer"), std::string::npos);
    EXPECT_NE(leaveThrough(MapLayer::Yes::ToTitle).find("yes led to HelloWorld, not the level map"), std::string::npos);
}

}  // namespace
