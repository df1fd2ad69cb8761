/*
 * Checks how the director swaps one scene for another, at once or through a fade to black, and
 * what that does to timers, actions, picture uploads and the life of both scenes. The fixture
 * starts a TitleLayer scene in a harness; a test then asks for a replace, steps whole frames, and
 * reads the director, the probes and the trace lines. A frame lasts 1/60 s, so a fade of 1.0 s
 * takes 60 frames and the frame counts mark exact boundaries. The layout test at the end needs no
 * scene and builds one harness for each frame size.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// Layers that say when they die and what touches they heard.
struct Probe {
    // Raised by the layer's destructor. The count lives outside the layer so that a test can still
    // read it once the layer is gone.
    int destroyed = 0;
    std::vector<std::string> heard;
};

class TitleLayer : public Layer {
public:
    // The layer keeps a bare pointer and writes through it even in its destructor, so the probe
    // has to outlive the scene that owns the layer.
    explicit TitleLayer(Probe* probe) : probe_(probe) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            probe_->heard.push_back(className(*this) + " down");
            return true;
        };
        l->onTouchEnded = [this](Touch*, Event*) { probe_->heard.push_back(className(*this) + " up"); };
        addEventListener(l);
    }
    ~TitleLayer() override { ++probe_->destroyed; }

private:
    Probe* probe_;
};

// Adds no behaviour: a second type gives the incoming scene a name the tests can tell from
// "TitleLayer". Its death is counted too, since the base destructor runs for it.
class MapLayer : public TitleLayer {
public:
    using TitleLayer::TitleLayer;
};

// The layer is the first child of the scene it returns, which is why tests can reach it with
// getChildren().front(). The caller owns the scene until it hands it to the director.
template <class L>
std::unique_ptr<Scene> sceneOf(Probe* probe) {
    auto scene = Scene::create();
    scene->add(std::make_unique<L>(probe));
    return scene;
}

// Gives each scene of a test its own probe, so that the death of one is not mistaken for that of
// another. The third serves tests that need one more scene besides the fixture's own and a
// MapLayer.
class DirectorFlow : public ::testing::Test {
protected:
    // Declared before the harness, which destroys the scenes that point at them.
    Probe title, map, third;
    std::vector<std::string> lines;
    testing_support::GameHarness game;

    // The first scene starts before the sink is set, so the trace lines a test compares begin with
    // its own replace.
    void SetUp() override {
        game.run(sceneOf<TitleLayer>(&title));
        setTraceSink([this](const std::string& line) { lines.push_back(line); });
        lines.clear();
    }
    // The sink captures this fixture, so it has to be gone before the members it writes to are
    // destroyed.
    void TearDown() override { setTraceSink(nullptr); }
    Director* director() { return game.director(); }
};

}  // namespace

TEST_F(DirectorFlow, FadeSwitchesAtOnceAndDestroysTheOldSceneWhenItEnds) {
    game.frames(6);  // 0.100 s
    director()->replaceScene(sceneOf<MapLayer>(&map), 1.0f);
    EXPECT_EQ(game.sceneName(), "MapLayer");
    EXPECT_TRUE(director()->isFading());
    ASSERT_NE(director()->getOutgoingScene(), nullptr);
    EXPECT_EQ(director()->getOutgoingScene()->layerClassName(), "TitleLayer");
    // 59 frames are 0.983 s, just short of the fade's 1.0 s, so the old scene must still be alive;
    // the single frame after them reaches the end and destroys it.
    game.frames(59);
    EXPECT_EQ(title.destroyed, 0);
    game.frames(1);
    EXPECT_EQ(title.destroyed, 1);
    EXPECT_FALSE(director()->isFading());
    EXPECT_EQ(director()->getOutgoingScene(), nullptr);
    // Both lines bear the time of the request, 6 frames or 0.100 s: a replace asked for while no
    // fade runs starts its scene within the same call.
    EXPECT_EQ(lines, (std::vector<std::string>{"0.100 replace MapLayer fade=1", "0.100 scene MapLayer"}));
}

TEST_F(DirectorFlow, FadeGoesToBlackInTheFirstHalfAndBackInTheSecond) {
    director()->replaceScene(sceneOf<MapLayer>(&map), 1.0f);
    // The frames add up from step to step: 15, 30, 45 and 59 of 60. Each half of the fade has 30
    // frames, so frame 15 gives 15/30 = 0.5, frame 45 gives (60 - 45)/30 = 0.5 and frame 59 leaves
    // 1/30.
    struct Step {
        int frames;
        float alpha;
    } steps[] = {{15, 0.5f}, {15, 1.0f}, {15, 0.5f}, {14, 1.0f / 30}};
    for (const auto& s : steps) {
        game.frames(s.frames);
        EXPECT_NEAR(director()->getFadeAlpha(), s.alpha, 1e-3);
    }
    game.frames(1);
    // Compared exactly, not within a tolerance: once the fade is over no trace of black may
    // remain.
    EXPECT_EQ(director()->getFadeAlpha(), 0);
}

// At the middle of a fade the frame is wholly black: nothing is drawn but
// the cleared frame, no scene under a black quad.
TEST_F(DirectorFlow, AFrameTheFadeCoversWhollyDrawsNoScene) {
    // A software renderer drawing into a surface in memory lets the test run without a window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    auto withPicture = [](std::unique_ptr<Scene> scene) {
        scene->addChild(Sprite::create("L1_01_bg.png"));
        return scene;
    };
    // The fixture's first scene has no picture, so it is swapped without a fade for one that has.
    // Both sides of the fade below then have something to draw, and an empty frame can't come from
    // an empty scene.
    director()->replaceScene(withPicture(sceneOf<TitleLayer>(&third)));
    game.frames(1);
    {
        director()->replaceScene(withPicture(sceneOf<MapLayer>(&map)), 1.0f);
        // The inner block makes the renderer go before the SDL renderer it was given, which is
        // destroyed after the block.
        Renderer renderer(sdl, 1, 1024);
        DrawList list;
        renderer.recordInto(&list);
        int wholly = 0;
        while (director()->isFading()) {
            game.frames(1);
            // The same as alpha rounding to 255 in eight bits. At frame 30 of 60 alpha is 1 and
            // the test holds; at frame 29 it is 29/30, which gives 247 and fails. So one frame of
            // the fade is wholly black, as the count below expects.
            const bool black = director()->getFadeAlpha() * 255 + 0.5f >= 255;
            director()->drawScene(renderer);
            renderer.flush();
            if (black) {
                ++wholly;
                EXPECT_EQ(list.batches.size(), 0u) << "the cleared frame is black already";
            } else {
                EXPECT_GT(list.batches.size(), 1u) << "a scene and the fade";
            }
        }
        // The list was declared after the renderer and so dies first; detaching it keeps the
        // renderer from holding a pointer to a dead list.
        renderer.recordInto(nullptr);
        EXPECT_EQ(wholly, 1);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A picture the running scene will show later goes up to the renderer in
// the frames before it is drawn; one that nobody holds any more is passed
// over; and none goes up during a fade, whose frames prepare the next scene.
TEST_F(DirectorFlow, PicturesShownLaterAreUploadedBeforeTheirFirstDraw) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        Renderer renderer(sdl, 1, 1024);
        auto* cache = TextureCache::getInstance();
        std::shared_ptr<Texture> panel = cache->fetch("L1_rewards_01.png");
        // Waiting for the workers takes thread timing out of the test: whether the picture goes up
        // then depends on the director's frames and not on how fast it loaded.
        cache->waitForWorkers();
        director()->replaceScene(sceneOf<MapLayer>(&map), 1.0f);
        director()->uploadSoon(panel);
        // Steps before it tests, so each draw in the body happens while the fade is still on. The
        // frame that ends the fade leaves the loop without drawing.
        for (game.frames(1); director()->isFading(); game.frames(1)) {
            director()->drawScene(renderer);
            EXPECT_FALSE(renderer.textures().isUploaded(*panel)) << "uploaded during the fade";
        }
        // Let go before its turn: the cache keeps it unused (no scene goes
        // from here on, which would free it), and nothing uploads it.
        std::shared_ptr<Texture> dropped = cache->fetch("L1_01_bg.png");
        // A bare pointer lets the test ask about the picture later without counting as a holder,
        // which would defeat the case.
        const Texture* droppedPicture = dropped.get();
        cache->waitForWorkers();
        director()->uploadSoon(dropped);
        dropped.reset();
        // Stops as soon as the panel is up; the limit of 120 frames, two seconds, turns a picture
        // that never goes up into a failure below instead of an endless loop.
        for (int frame = 0; frame < 120 && !renderer.textures().isUploaded(*panel); ++frame) {
            director()->drawScene(renderer);
            game.frames(1);
        }
        EXPECT_TRUE(renderer.textures().isUploaded(*panel));
        // The dropped picture was queued after the panel, so some more frames are needed before
        // its absence proves anything.
        for (int frame = 0; frame < 10; ++frame) {
            director()->drawScene(renderer);
            game.frames(1);
        }
        // Has to hold before the next line: the cache is the one owner left, and the bare pointer
        // is good just as long as the picture is cached.
        ASSERT_TRUE(cache->isCached("L1_01_bg.png"));
        EXPECT_FALSE(renderer.textures().isUploaded(*droppedPicture)) << "a picture nobody holds went up";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(DirectorFlow, IncomingSceneTimersAndActionsRunFromTheStartOfTheFade) {
    auto next = sceneOf<MapLayer>(&map);
    // Taken before the scene is moved away. The move hands over the scene's ownership and leaves
    // its nodes where they are, so the pointer stays good.
    Node* layer = next->getChildren().front().get();
    int fired = 0;
    layer->scheduleOnce([&](float) { ++fired; }, 0.5f, "half");
    layer->runAction(MoveTo::create(0.5f, {50, 0}));
    director()->replaceScene(std::move(next), 1.0f);
    // 30 frames are 0.5 s, the length of both the timer and the move, but half of the fade. Had
    // either waited for the fade to end, it would not have run yet.
    game.frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(layer->getPositionX(), 50);
}

// A scene the player has left fades out as it looked (its actions run on),
// but does nothing more: no timer of it fires once its replace is asked for,
// also while that replace waits for an earlier fade to end.
TEST_F(DirectorFlow, OutgoingSceneKeepsItsActionsButNotItsTimersThroughTheFade) {
    Node* oldLayer = director()->getRunningScene()->getChildren().front().get();
    int fired = 0, ticks = 0, actionTicks = 0;
    // Due after 6 frames, while the replace comes after 2, so it would fire early in the fade if
    // the old scene's timers went on.
    oldLayer->scheduleOnce([&](float) { ++fired; }, 0.1f, "soon");
    oldLayer->schedule([&](float) { ++ticks; }, 0, "every");
    oldLayer->runAction(
        RepeatForever::create(Sequence::make(DelayTime::create(0), CallFunc::create([&] { ++actionTicks; }))));
    game.frames(2);
    const int ticksBefore = ticks, actionsBefore = actionTicks;
    director()->replaceScene(sceneOf<MapLayer>(&map), 1.0f);
    game.frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(ticks, ticksBefore);
    // The action calls back about once a frame; 29 of 30 allows for one frame at the boundary.
    EXPECT_GE(actionTicks - actionsBefore, 29);
    game.frames(60);
    EXPECT_EQ(title.destroyed, 1);
}

TEST_F(DirectorFlow, ASceneThatAsksToLeaveDuringItsFadeInFiresNoMoreTimers) {
    director()->replaceScene(sceneOf<MapLayer>(&map), 1.0f);
    // The running scene is already the MapLayer one here, since the switch comes at the start of
    // the fade.
    Node* mapLayer = director()->getRunningScene()->getChildren().front().get();
    int fired = 0;
    mapLayer->scheduleOnce([&](float) { ++fired; }, 0.2f, "later");
    // After 6 frames the timer, due at frame 12, is still waiting, and the first fade has 54
    // frames to go. The new request has to silence it although its scene stays on screen until
    // that fade ends.
    game.frames(6);
    director()->replaceScene(sceneOf<TitleLayer>(&third), 0.5f);
    game.frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(game.sceneName(), "TitleLayer");
}

TEST_F(DirectorFlow, TimersOfASceneReplacedWithoutFadeNeverFire) {
    Node* oldLayer = director()->getRunningScene()->getChildren().front().get();
    int fired = 0;
    oldLayer->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    // Without a fade there is no outgoing scene to keep moving, so the action must stop as well as
    // the timer. Both would have come at frame 30, and the scene is replaced at frame 10.
    oldLayer->runAction(Sequence::make(DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })));
    game.frames(10);
    director()->replaceScene(sceneOf<MapLayer>(&map));
    game.frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(title.destroyed, 1);
}

TEST_F(DirectorFlow, ReplaceAskedForDuringAFadeWaitsForItsEnd) {
    // Scenes started are counted from here, because the fixture's own first scene has already been
    // counted.
    const uint64_t started = director()->getScenesStarted();
    director()->replaceScene(sceneOf<MapLayer>(&map), 1.0f);
    game.frames(30);
    director()->replaceScene(sceneOf<TitleLayer>(&third), 0.5f);
    EXPECT_EQ(game.sceneName(), "MapLayer");
    EXPECT_EQ(director()->getScenesStarted(), started + 1);  // the waiting one has not started
    game.frames(30);                                         // the first fade ends, the second begins
    EXPECT_EQ(director()->getScenesStarted(), started + 2);
    EXPECT_EQ(title.destroyed, 1);
    EXPECT_EQ(game.sceneName(), "TitleLayer");
    EXPECT_TRUE(director()->isFading());
    game.frames(30);
    EXPECT_EQ(map.destroyed, 1);
    EXPECT_FALSE(director()->isFading());
    // The request is traced when it is made, at 0.500, and the scene when it starts, at 1.000.
    // That gap is the wait for the first fade.
    EXPECT_EQ(lines, (std::vector<std::string>{"0.000 replace MapLayer fade=1", "0.000 scene MapLayer",
                                               "0.500 replace TitleLayer fade=0.5", "1.000 scene TitleLayer"}));
}

TEST_F(DirectorFlow, ReplaceWithoutFadeKeepsTheOldSceneAliveUntilTheFrameEnds) {
    Node* oldLayer = director()->getRunningScene()->getChildren().front().get();
    bool replaced = false;
    // The old scene's own callback replaces it; the rest of that callback still runs on it.
    oldLayer->scheduleOnce(
        [&](float) {
            director()->replaceScene(sceneOf<MapLayer>(&map));
            replaced = true;
            EXPECT_EQ(title.destroyed, 0);
            // This write is the point of the test: if the replace destroyed the old scene at once,
            // the layer would already be freed here.
            oldLayer->setPosition(1, 1);
        },
        0.1f, "go");
    game.frames(6);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(title.destroyed, 1);
    EXPECT_EQ(game.sceneName(), "MapLayer");
    EXPECT_FALSE(director()->isFading());
}

TEST_F(DirectorFlow, StoppedAnimationAdvancesOnlyTheClock) {
    Node* layer = director()->getRunningScene()->getChildren().front().get();
    int fired = 0;
    layer->scheduleOnce([&](float) { ++fired; }, 0.5f, "t");
    director()->stopAnimation();
    game.frames(60);
    EXPECT_EQ(fired, 0);
    // The clock has moved on by 60 frames while the 0.5 s timer has gained nothing, so the timer
    // still needs its full 30 frames after the restart.
    EXPECT_NEAR(director()->getTime(), 1.0, 1e-4);
    director()->startAnimation();
    game.frames(30);
    EXPECT_EQ(fired, 1);
}

// The visible height stays 1024 and the width follows the frame: 1080 x 1920 gives 1024 * 1080 /
// 1920 = 576. A frame of the same shape but twice the size, 1536 x 2048, gives 768 again.
TEST(DirectorLayout, FixedHeightKeepsTheHeightAndFollowsTheAspectRatio) {
    struct Case {
        Size frame;
        Size visible;
    } cases[] = {{{768, 1024}, {768, 1024}}, {{1080, 1920}, {576, 1024}}, {{1536, 2048}, {768, 1024}}};
    for (const auto& c : cases) {
        testing_support::GameHarness game(c.frame);
        const Size v = game.director()->getVisibleSize();
        EXPECT_NEAR(v.width, c.visible.width, 1e-3);
        EXPECT_NEAR(v.height, c.visible.height, 1e-3);
        // The top-left pixel is the design point (0, 1024).
        const Vec2 gl = game.director()->convertToGL({0, 0});
        EXPECT_NEAR(gl.x, 0, 1e-3);
        EXPECT_NEAR(gl.y, 1024, 1e-3);
    }
}
