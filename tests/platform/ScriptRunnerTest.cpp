/*
 * Runs scripts through platform::ScriptRunner against a headless game and compares what the game
 * hears with what the script asked for. Text goes through script() to become commands, the runner
 * turns these into touches, keys, frames and shots, and a RecordingLayer in the running scene logs
 * each event with the director's frame index. The fixture holds one game, one layer and one runner
 * for a whole test, so the log, the frame index and the chosen coordinate units carry over from
 * one run() to the next. Tests that make several runs therefore clear the log, subtract a starting
 * frame or switch back to design units.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ScreenSizes.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/common/Script.h"
#include "platform/headless/ScriptRunner.h"

using namespace engine;

namespace {

// One conversion to check: a script point with y going up, and the pixel it must become in a view
// of this frame size, with y going down.
struct Conversion {
    Size frame;
    bool sceneUnits;
    Vec2 point;
    Vec2 view;
};

// Design x is first multiplied by visible width / 768, then both axes go to pixels. At 720x1280
// the design point (100, 200) gives x = 100 * 0.75 * 1.25 = 93.75 and y = (1024 - 200) * 1.25 =
// 1030. Read as scene units, the same point skips the 0.75 and gives x = 125.
TEST(ScriptCoordinates, DesignAndSceneUnitsToViewPixels) {
    const Conversion cases[] = {
        // 3:4: layout scale 1, one design unit is one pixel, y flips.
        {{768, 1024}, false, {384, 512}, {384, 512}},
        {{768, 1024}, false, {0, 0}, {0, 1024}},
        {{768, 1024}, false, {768, 1024}, {768, 0}},
        {{768, 1024}, true, {100, 900}, {100, 124}},
        // 9:16 at 720x1280: visible 576x1024, so x shrinks by 0.75 first; then
        // 1.25 pixels per unit.
        {{720, 1280}, false, {384, 512}, {360, 640}},
        {{720, 1280}, false, {0, 0}, {0, 1280}},
        {{720, 1280}, false, {768, 1024}, {720, 0}},
        {{720, 1280}, false, {100, 200}, {93.75f, 1030}},
        // Scene units skip the layout scale.
        {{720, 1280}, true, {288, 512}, {360, 640}},
        {{720, 1280}, true, {100, 200}, {125, 1030}},
        // 9:16 at the design height: scale 1, only x shrinks.
        {{576, 1024}, false, {768, 0}, {576, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height
                                        << (c.sceneUnits ? " scene " : " design ") << c.point.x << "," << c.point.y);
        // The scale depends on the frame, so each case needs its own view. FIXED_HEIGHT keeps 1024
        // units of height and lets the visible width follow the frame's shape.
        auto view = GLView::createWithFrameSize("My Game", c.frame);
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::FIXED_HEIGHT);
        const Vec2 got = platform::scriptPointToView(c.point, c.sceneUnits, *view);
        // The products are floats, so the comparison allows a thousandth of a pixel.
        EXPECT_NEAR(got.x, c.view.x, 1e-3);
        EXPECT_NEAR(got.y, c.view.y, 1e-3);
    }
}

// A layer that writes down what its listeners hear, with the frame.
class RecordingLayer : public Layer {
public:
    // The listeners hold a bare this, so they must not be called once the layer is gone.
    RecordingLayer() {
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            note("down", t);
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { note("move", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { note("up", t); };
        touch->onTouchCancelled = [this](Touch* t, Event*) { note("cancel", t); };
        addEventListener(touch);
        auto keys = EventListenerKeyboard::create();
        // Key entries carry no frame index, and they add nothing to fingers.
        keys->onKeyPressed = [this](KeyCode k, Event*) { heard.push_back(key("press", k)); };
        keys->onKeyReleased = [this](KeyCode k, Event*) { heard.push_back(key("release", k)); };
        addEventListener(keys);
    }
    // Events in the order they arrived. A CountingApp may write its calls here as well, which
    // makes this list longer than fingers.
    std::vector<std::string> heard;
    // The finger of each touch event, in the order of the touch entries in heard.
    std::vector<int> fingers;

private:
    // Logs the point in the layer's own units, not in pixels, so one expected text can serve
    // several frame sizes. An entry looks like "down 125.00,150.00 @0", where the number after @
    // is the frame index at delivery.
    void note(const char* what, Touch* t) {
        fingers.push_back(t->getId());
        const Vec2 p = convertToNodeSpace(t->getLocation());
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %.2f,%.2f @%llu", what, p.x, p.y,
                      static_cast<unsigned long long>(Director::getInstance()->getFrameIndex()));
        heard.push_back(buf);
    }
    static std::string key(const char* what, KeyCode k) {
        return std::string(what) + " " + std::to_string(static_cast<int>(k));
    }
};

// An application that logs its trips to the background and back. Constructing one is enough for
// the runner to reach it; the tests pass it nowhere.
class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { call("background"); }
    void applicationWillEnterForeground() override { call("foreground"); }
    std::vector<std::string> calls;
    // Not owned: the log must outlive the calls. While it is null, the calls go to the list above
    // alone.
    std::vector<std::string>* alsoInto = nullptr;  // another log the calls go to, in order

private:
    void call(const char* what) {
        calls.push_back(what);
        if (alsoInto) alsoInto->push_back(what);
    }
};

// Parses text that a test expects to be good. A parse error fails the test but does not end it:
// the caller gets an empty list, so later checks may fail as a consequence and the parse message
// is the one to read first.
std::vector<platform::ScriptCommand> script(const std::string& text) {
    platform::ScriptError error;
    auto parsed = platform::parseScript(text, error);
    EXPECT_TRUE(parsed) << error.line << ": " << error.message;
    return parsed ? *parsed : std::vector<platform::ScriptCommand>{};
}

// The parameter is the frame size in pixels. The members are built in the order written and
// destroyed in reverse, so the game exists before the runner and outlasts it.
class ScriptRunning : public ::testing::TestWithParam<Size> {
protected:
    testing_support::GameHarness game{GetParam()};
    // Owned by the running scene; usable only as long as that scene lives.
    RecordingLayer* layer = nullptr;
    platform::ScriptRunner runner{"test.script", (std::filesystem::temp_directory_path() / "mygame-runner").string()};

    // The layer's pointer has to be taken before the scene is moved into the game.
    void SetUp() override {
        auto scene = Scene::create();
        layer = scene->add(std::make_unique<RecordingLayer>());
        game.run(std::move(scene));
    }
    // Gives the runner's status: 0 when the script ran to its end, 1 when a line stopped it. The
    // runner is the same for each call, so a "coords scene" left in force also applies to the next
    // script.
    int run(const std::string& text) { return runner.run(script(text)); }
    // The factor from design x to scene x. A 720x1280 frame shows 576 of the 768 units, which
    // gives 0.75. Height needs no such factor, since 1024 units are visible at each size.
    float sx() const { return game.director()->getVisibleSize().width / 768; }
};

// A command without a finger number means finger 0. The seven commands give eight events because
// the tap is both a down and an up, hence the two 2s in a row.
TEST_P(ScriptRunning, TouchesGoToTheFingerTheyName) {
    ASSERT_EQ(
        run("down 100 100\ndown 200 200 1\nmove 300 300 1\nmove 150 150 0\nup 300 300 1\ntap 50 50 2\nup 150 150"), 0);
    const std::vector<int> fingers = {0, 1, 1, 0, 1, 2, 2, 0};
    EXPECT_EQ(layer->fingers, fingers);
    ASSERT_EQ(layer->heard.size(), fingers.size());
    EXPECT_EQ(layer->heard[2].substr(0, 4), "move");
    EXPECT_EQ(layer->heard[7].substr(0, 2), "up");
}

// A second is 60 frames and a wait is rounded to the nearest whole one: 0.01 s is 0.6 frames and
// takes 1, 0.005 s is 0.3 and takes none. Each wait is rounded by itself, so two quarters give 15
// + 15.
TEST_P(ScriptRunning, WaitAdvancesRoundedWholeFrames) {
    const struct {
        const char* text;
        uint64_t frames;
    } cases[] = {{"wait 1", 60},    {"wait 0.5", 30}, {"wait 0.01", 1},
                 {"wait 0.005", 0}, {"wait 0", 0},    {"wait 0.25\nwait 0.25", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const uint64_t before = game.director()->getFrameIndex();
        EXPECT_EQ(run(c.text), 0);
        EXPECT_EQ(game.director()->getFrameIndex() - before, c.frames);
    }
}

// The units can change while a finger is down: it lands and moves in scene units and is lifted in
// design units. Only design x is scaled, so on a view 576 units wide the tap at 384 is heard at
// 288. The touches take no frames here, so each entry ends in @0.
TEST_P(ScriptRunning, TouchesLandOnTheLayoutScaledPoint) {
    EXPECT_EQ(run("tap 384 512\ncoords scene\ndown 100 200\nmove 110 220\ncoords design\nup 768 0"), 0);
    char want[4][64];
    std::snprintf(want[0], 64, "down %.2f,512.00 @0", 384 * sx());
    std::snprintf(want[1], 64, "up %.2f,512.00 @0", 384 * sx());
    std::snprintf(want[2], 64, "down 100.00,200.00 @0");
    std::snprintf(want[3], 64, "move 110.00,220.00 @0");
    ASSERT_EQ(layer->heard.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(layer->heard[i], want[i]);
    char last[64];
    std::snprintf(last, 64, "up %.2f,0.00 @0", 768 * sx());
    EXPECT_EQ(layer->heard[4], last);
}

// Four moves from (100, 100) to (200, 300) are steps of (25, 50). The down and the first move
// share frame 0, then a frame passes after each move, so the fourth is heard at 3 and the run ends
// at 4. There is no up: the finger is still held.
TEST_P(ScriptRunning, DragMovesEvenlyOneFrameAfterEachAndStaysDown) {
    EXPECT_EQ(run("coords scene\ndrag 100 100 200 300 4"), 0);
    const std::vector<std::string> want = {"down 100.00,100.00 @0", "move 125.00,150.00 @0", "move 150.00,200.00 @1",
                                           "move 175.00,250.00 @2", "move 200.00,300.00 @3"};
    EXPECT_EQ(layer->heard, want);
    EXPECT_EQ(game.director()->getFrameIndex(), 4u);
}

// No finger reaches beyond the screen's edge: such a touch stops the script
// with status 1 and is not delivered. The edges themselves are on the screen.
TEST_P(ScriptRunning, TouchOffTheScreenStopsTheScript) {
    const float w = game.director()->getVisibleSize().width;
    char text[128];
    std::snprintf(text, sizeof text, "coords scene\ntap 0 0\ntap %g 1024\ncoords design", w);
    EXPECT_EQ(run(text), 0);
    // Two taps, each a down and an up.
    EXPECT_EQ(layer->heard.size(), 4u);

    // One unit past the right edge. The buffer is used a second time, so this has to be written
    // before the cases below copy it.
    std::snprintf(text, sizeof text, "coords scene\nmove %g 512", w + 1);
    struct Case {
        std::string text;
        size_t delivered;
    };
    // The drag moves 129 units at a time: 513 and 642 are within the 768 design units, 771 is not,
    // so its third move stops the script.
    const Case cases[] = {
        {"tap 769 512", 0},
        {"tap 384 -1", 0},
        {"down 384 1025", 0},
        {text, 0},
        {"drag 384 512 900 512 4", 3},  // the down and two moves before it leaves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        layer->heard.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.text + "\nwait 1"), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(layer->heard.size(), c.delivered);
        EXPECT_NE(err.find("test.script:"), std::string::npos) << err;
        EXPECT_NE(err.find("off the"), std::string::npos) << err;
        // The move case stops with scene units in force. Read in those, the drag after it would
        // leave a 576-unit view at 642, one move sooner than its count says.
        EXPECT_EQ(run("coords design"), 0);
    }
}

// The edges are on the screen at every frame size: the float products from
// design units to pixels must not push the far edge a hair beyond the frame.
TEST(ScriptEdges, EveryEdgeOfEveryFrameIsOnTheScreen) {
    // Some of these show a width that is no whole number of units: 333x777 gives 1024 * 3 / 7,
    // about 438.857. The sweep below adds 27 heights for each of four widths.
    std::vector<Size> frames = {{768, 1024}, {720, 1280}, {1080, 2340}, {480, 1600}, {576, 1024}, {320, 480},
                                {1440, 3200}, {1000, 1000}, {333, 777}, {1242, 2688}, {601, 1013}};
    // And a sweep of heights at phone widths, where the rounding falls all ways.
    for (float w : {360.0f, 480.0f, 720.0f, 1080.0f})
        for (float h = 640; h <= 3200; h += 97) frames.push_back({w, h});
    // The four corners and the middle of each side, in design units, which are what a new runner
    // starts with.
    const char* const edges[] = {"tap 0 0",   "tap 768 0",  "tap 0 1024", "tap 768 1024",
                                 "tap 768 512", "tap 384 1024", "tap 0 512", "tap 384 0"};
    for (const Size& frame : frames) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        // A new game, scene and runner for each frame size, so no touch or unit setting is carried
        // from one size to the next.
        testing_support::GameHarness game{frame};
        auto scene = Scene::create();
        auto* layer = scene->add(std::make_unique<RecordingLayer>());
        game.run(std::move(scene));
        platform::ScriptRunner runner{"edge.script", ""};
        for (const char* edge : edges) {
            SCOPED_TRACE(edge);
            layer->heard.clear();
            testing::internal::CaptureStderr();
            EXPECT_EQ(runner.run(script(edge)), 0);
            // The status alone is not enough: an edge touch must not print a complaint either.
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(layer->heard.size(), 2u);
        }
        // One design unit beyond an edge is off it.
        for (const char* beyond : {"tap 769 512", "tap 384 1025", "tap -1 0"}) {
            SCOPED_TRACE(beyond);
            layer->heard.clear();
            testing::internal::CaptureStderr();
            EXPECT_EQ(runner.run(script(beyond)), 1);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("off the"), std::string::npos);
            EXPECT_TRUE(layer->heard.empty());
        }
    }
}

// "tap NAME" touches the middle of the running scene's node of that name,
// wherever the layout put it; a name that is not there stops the script.
TEST_P(ScriptRunning, TapNodeHitsTheNamedNodesCentre) {
    // The centre is the sum of the parent's position, the node's position and half its size: x =
    // 40 + 100 + 10 = 150 and y = 60 + 200 + 5 = 265. These are scene units already, so the layout
    // scale does not touch them and the result is the same at each frame size.
    auto holder = std::make_unique<Node>();
    holder->setPosition(40, 60);
    auto target = std::make_unique<Node>();
    target->setName("target");
    target->setContentSize({20, 10});
    // With the anchor at the lower left, the position is the node's corner. A tap on the position
    // instead of the centre would be heard at 140,260.
    target->setAnchorPoint({0, 0});
    target->setPosition(100, 200);
    holder->add(std::move(target));
    layer->add(std::move(holder));

    EXPECT_EQ(run("tap target"), 0);
    const std::vector<std::string> want = {"down 150.00,265.00 @0", "up 150.00,265.00 @0"};
    EXPECT_EQ(layer->heard, want);

    testing::internal::CaptureStderr();
    EXPECT_EQ(run("tap nothing"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("test.script:1: tap nothing"), std::string::npos) << err;
}

// The 6 is the integer value of the KeyCode that the layer is handed for the back key.
TEST_P(ScriptRunning, BackKeyIsPressedThenReleased) {
    EXPECT_EQ(run("key back"), 0);
    const std::vector<std::string> want = {"press 6", "release 6"};
    EXPECT_EQ(layer->heard, want);
}

// No finger is down when the app leaves, so this checks the two calls without any cancelled
// touches.
TEST_P(ScriptRunning, BackgroundAndForegroundReachTheApplication) {
    CountingApp app;
    EXPECT_EQ(run("background\nwait 0.1\nforeground"), 0);
    const std::vector<std::string> want = {"background", "foreground"};
    EXPECT_EQ(app.calls, want);
}

// A scene answers to the class name of the layer in it. The first script takes 30 frames and the
// second another 30 before its failing line; had the last wait run, the index would be 120. The
// message gives the failing line and the scene that was really there.
TEST_P(ScriptRunning, FailedExpectationStopsTheScriptWithStatus1) {
    EXPECT_EQ(run("expect scene RecordingLayer\nwait 0.5"), 0);
    EXPECT_EQ(game.director()->getFrameIndex(), 30u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(run("wait 0.5\nexpect scene HelloWorld\nwait 1"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.director()->getFrameIndex(), 60u) << "the wait after the failed line ran";
    EXPECT_NE(err.find("test.script:2:"), std::string::npos) << err;
    EXPECT_NE(err.find("RecordingLayer"), std::string::npos) << err;
}

// Neither script waits, so no frame passes and the fade is still under way at both checks. The old
// scene's name must already be refused.
TEST_P(ScriptRunning, ExpectSceneDuringAFadeSeesTheIncomingScene) {
    auto next = Scene::create();
    next->add(Layer::create());
    game.director()->replaceScene(std::move(next), 1.0f);
    ASSERT_TRUE(game.director()->isFading());
    EXPECT_EQ(run("expect scene Layer"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("expect scene RecordingLayer"), 1);
    // The text does not matter here, but the capture has to be ended before another can begin.
    testing::internal::GetCapturedStderr();
}

// The window host's demo runs the same script a step at a time, paced so
// that each touch gets a frame of its own.
TEST_P(ScriptRunning, StepByStepIsTheSameRunAndThePacedOneGivesEachTouchAFrame) {
    // The same script both ways, with frames counted from the start of each run. Pacing adds one
    // frame after each single down, move and up, so 32 becomes 35. The drag gains none, since it
    // already lets a frame pass after each move, and its down still shares a frame with its first
    // move.
    struct Case {
        bool paced;
        std::vector<std::string> heard;
        uint64_t frames;
    };
    const Case cases[] = {
        {false,
         {"down 10.00,20.00 @0", "move 30.00,40.00 @0", "up 30.00,40.00 @30", "down 5.00,5.00 @30",
          "move 6.00,7.00 @30", "move 7.00,9.00 @31"},
         32},
        {true,
         {"down 10.00,20.00 @0", "move 30.00,40.00 @1", "up 30.00,40.00 @32", "down 5.00,5.00 @33",
          "move 6.00,7.00 @33", "move 7.00,9.00 @34"},
         35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paced);
        layer->heard.clear();
        // The frame index runs on from the case before, so this is taken off again when the
        // entries are compared.
        const uint64_t start = game.director()->getFrameIndex();
        platform::ScriptRunner runner("test.script", "");
        runner.setPaced(c.paced);
        runner.load(script("coords scene\ndown 10 20\nmove 30 40\nwait 0.5\nup 30 40\ndrag 5 5 7 9 2"));
        uint64_t frames = 0;
        // step() carries out commands until frames have to pass and returns how many; the caller
        // must advance them before the next step. It returns 0 once there is nothing left to run.
        for (long n = runner.step(); n > 0; n = runner.step()) {
            frames += static_cast<uint64_t>(n);
            platform::ScriptRunner::advanceFrames(n);
        }
        EXPECT_TRUE(runner.done());
        EXPECT_FALSE(runner.failed());
        EXPECT_EQ(frames, c.frames);
        ASSERT_EQ(layer->heard.size(), c.heard.size());
        for (size_t i = 0; i < c.heard.size(); ++i) {
            // Frames counted from the run's start.
            const auto at = layer->heard[i].rfind('@');
            EXPECT_EQ(layer->heard[i].substr(0, at) + "@" +
                          std::to_string(std::stoull(layer->heard[i].substr(at + 1)) - start),
                      c.heard[i]);
        }
        runner.stop();  // lets go of the drag's touch
    }
}

// As a phone does: the fingers on the glass are cancelled where they are
// before the app leaves; they are not down when it comes back.
TEST_P(ScriptRunning, BackgroundCancelsTheFingersDownFirst) {
    CountingApp app;
    // One shared log shows the order between the layer's cancels and the application's calls.
    app.alsoInto = &layer->heard;
    // Finger 3 is cancelled at 55,65, where it last moved, and finger 1 not at all, since its tap
    // has ended. After the return, the move and up of finger 0 are dropped without failing the
    // script, because that finger is no longer down; a new down works again.
    ASSERT_EQ(run("coords scene\ndown 10 20\ndown 50 60 3\nmove 55 65 3\ntap 5 5 1\nbackground\nforeground\n"
                  "move 30 30\nup 30 30\ndown 40 40\nup 40 40"),
              0);
    EXPECT_EQ(layer->heard,
              (std::vector<std::string>{"down 10.00,20.00 @0", "down 50.00,60.00 @0", "move 55.00,65.00 @0",
                                        "down 5.00,5.00 @0", "up 5.00,5.00 @0", "cancel 10.00,20.00 @0",
                                        "cancel 55.00,65.00 @0", "background", "foreground", "down 40.00,40.00 @0",
                                        "up 40.00,40.00 @0"}));
    // Nine entries against eleven in the log: the two application calls have no finger.
    EXPECT_EQ(layer->fingers, (std::vector<int>{0, 3, 3, 1, 1, 0, 3, 0, 0}));
}

// The touches before the wait all happen in the first step, which returns the wait's 60 frames.
// stop() then lifts fingers 0 and 1 where they are, with an up and not a cancel. Finger 3 was
// already up and gets nothing more. The final list of fingers also shows that the tap after the
// wait did not run.
TEST_P(ScriptRunning, StopCancelsTheTouchesItHoldsAndEndsTheScript) {
    platform::ScriptRunner runner("test.script", "");
    runner.load(script("coords scene\ndown 10 20\ndown 50 60 3\nup 50 60 3\ndown 70 80 1\nwait 1\ntap 1 1"));
    EXPECT_EQ(runner.step(), 60);
    runner.stop();
    EXPECT_TRUE(runner.done());
    EXPECT_EQ(runner.step(), 0);
    const std::vector<std::string> ends(layer->heard.end() - 2, layer->heard.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"up 10.00,20.00 @0", "up 70.00,80.00 @0"}));
    EXPECT_EQ(layer->fingers, (std::vector<int>{0, 3, 3, 1, 0, 1}));
}

// A red square in a picture file of our own, drawn at the middle of the screen.
TEST_P(ScriptRunning, ShotWritesTheFrameAsPng) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("mygame-shot-" + std::to_string(static_cast<int>(GetParam().width)));
    // A picture left by an earlier run would otherwise satisfy the check that the file exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(red, nullptr);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(red, (dir / "red.png").string().c_str()), 0);
    SDL_FreeSurface(red);
    FileUtils::getInstance()->setSearchPaths({dir.string()});

    auto sprite = Sprite::create("red.png");
    sprite->setPosition(384 * sx(), 512);
    layer->add(std::move(sprite));

    // The "out" folder does not exist yet; the runner has to make it.
    platform::ScriptRunner shots("test.script", (dir / "out").string());
    // The comment after a shot becomes its caption. Without one, the shot's name is used.
    EXPECT_EQ(shots.run(script("shot middle   # the red square\nshot plain")), 0);
    ASSERT_EQ(shots.shots().size(), 2u);
    EXPECT_EQ(shots.shots()[0].file, "middle.png");
    EXPECT_EQ(shots.shots()[0].scene, "RecordingLayer");
    EXPECT_EQ(shots.shots()[0].caption, "the red square");
    EXPECT_EQ(shots.shots()[1].caption, "plain");
    const fs::path png = dir / "out" / "middle.png";
    ASSERT_TRUE(fs::exists(png));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks the pixel format itself. RGBA32 puts the bytes in the order red, green,
    // blue, alpha, which pixel() below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, static_cast<int>(GetParam().width));
    EXPECT_EQ(rgba->h, static_cast<int>(GetParam().height));
    // Rows are pitch bytes apart, which can be more than width * 4. Alpha is left out of the
    // comparison.
    auto pixel = [rgba](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(rgba->w / 2, rgba->h / 2), (std::vector<int>{255, 0, 0}));
    // A corner that is not red shows that the square was drawn in its place and did not fill the
    // frame.
    EXPECT_NE(pixel(2, 2), (std::vector<int>{255, 0, 0}));
    SDL_FreeSurface(rgba);
}

// A shots folder that cannot be made (a file stands in its way) fails the
// run at the first shot, in one line that names the path; nothing after it runs.
TEST_P(ScriptRunning, AShotThatCannotBeWrittenFailsTheRun) {
    namespace fs = std::filesystem;
    // The counter gives each run a path of its own, so repeated or parallel runs do not meet.
    const fs::path file =
        fs::temp_directory_path() / ("mygame-shot-file-" + std::to_string(static_cast<int>(GetParam().width)) + "-" +
                                     std::to_string(SDL_GetPerformanceCounter()));
    fs::remove_all(file);
    { std::ofstream(file) << "not a folder"; }
    // The folder itself is a file in the first case, and its parent is one in the second. Both
    // paths contain the file's path, so the same search of the message serves for both.
    for (const fs::path& shots : {file, file / "below"}) {
        SCOPED_TRACE(shots.string());
        platform::ScriptRunner runner("test.script", shots.string());
        testing::internal::CaptureStderr();
        EXPECT_EQ(runner.run(script("shot first\ncoords scene\ntap 10 20")), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("test.script:1: shot first"), std::string::npos) << err;
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        EXPECT_TRUE(runner.shots().empty());
        EXPECT_TRUE(layer->heard.empty()) << "the tap after the failed shot ran";
    }
    fs::remove_all(file);
}

// Runs each ScriptRunning test once per frame size and names it after the size, such as 720x1280.
// The names must be unique, and GoogleTest takes only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Frames, ScriptRunning, testing::ValuesIn(testing_support::aspectFrames()),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
