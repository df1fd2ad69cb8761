// The level map: ad request, scrolling, wobbling level buttons, navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuTestSupport.h"
#include "app/Music.h"
#include "engine/Random.h"
#include "menus/HelloWorld.h"
#include "menus/Level_Screen.h"

namespace {

using engine::Vec2;
using menus_test::expectNear;
using menus_test::worldCentre;

// Runs the level map inside a game harness and checks what a player would see and hear: layout,
// opening glide, dragging, button presses and the fades they start. A test calls start(), which
// builds the scene and stores its layer and layout scale, then steps frames or sends touches and
// reads positions, sounds, host calls and the scene name. Expected positions are design
// coordinates multiplied by that scale, so the same numbers hold for each frame size the suite is
// run with. The music switch is a global that outlives the fixture, so it is set before each test
// and put back after.
constexpr const char* kActivity = "org/velmorin/cpp/AppActivity";

class LevelScreenTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        MUSIC = 1;
        h.host.add(kActivity, "showInterstitial", "()V", nullptr);
    }
    void TearDown() override { MUSIC = 1; }
    // May be called again within a test. The new scene replaces the old one, so map is read afresh
    // and node pointers taken before the call should not be used after it.
    Level_Screen* start() {
        h.run(Level_Screen::createScene());
        map = h.layer<Level_Screen>();
        sx = map->layoutScale.x;
        sy = map->layoutScale.y;
        return map;
    }
    // Runs from getMinContainerY(), a negative value that shows the upper end of the map, up to 0,
    // which shows the lower end.
    float containerY() const { return map->scrollView->getInnerContainer()->getPositionY(); }
    // The level button's centre on screen: its position carried out of the scrolled content.
    Vec2 onScreen(const engine::Node* node) const {
        // The result is a snapshot: scroll first, then ask, or the tap lands where the button used
        // to be.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapAt(Vec2 p) { h.tap(p.x, p.y); }

    testing_support::GameHarness h{GetParam()};
    Level_Screen* map = nullptr;
    float sx = 1, sy = 1;
};

TEST_P(LevelScreenTest, Layout) {
    start();
    engine::ui::ScrollView* view = map->scrollView;
    EXPECT_EQ(view->getParent(), map);
    expectNear(view->getPosition(), Vec2(384 * sx, 0));
    expectNear(view->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(view->getContentSize(), map->visibleSize);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f) << "the view itself is unscaled";
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_EQ(view->getInnerContainer()->getContentSize(), engine::Size(map->visibleSize.width, 1771 * sy));

    EXPECT_EQ(map->mapPicture->getParent(), view->getInnerContainer());
    EXPECT_EQ(map->mapPicture->getTextureFile(), "map_screen.png");
    expectNear(map->mapPicture->getPosition(), Vec2(384 * sx, 0));
    expectNear(map->mapPicture->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(map->mapPicture->getScaleX(), sx);
    EXPECT_FLOAT_EQ(map->mapPicture->getScaleY(), sy);

    EXPECT_EQ(map->homeButton->getParent(), map);
    EXPECT_EQ(map->homeButton->getPictureName(), "home.png");
    expectNear(map->homeButton->getPosition(), Vec2(70 * sx, 850 * sy));
    EXPECT_FLOAT_EQ(map->homeButton->getScaleX(), sx);

    // Button centres in unscaled map units, measured from the lower left of the scrolled content;
    // button 1 is the lowest.
    const Vec2 positions[6] = {{443, 152}, {429, 386}, {328, 630}, {383, 912}, {387, 1201}, {398, 1491}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        engine::ui::Button* b = map->levelButtons[k - 1];
        char file[32];
        std::snprintf(file, sizeof file, "Level_BTN_%d.png", k);
        EXPECT_EQ(b->getPictureName(), file);
        EXPECT_EQ(b->getParent(), view->getInnerContainer());
        expectNear(b->getPosition(), Vec2(positions[k - 1].x * sx, positions[k - 1].y * sy));
        expectNear(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(b->getScaleX(), sx);
        EXPECT_FLOAT_EQ(b->getScaleY(), sy);
    }
    EXPECT_EQ(map->chosenLevel, 0);

    // Members carry their names, so a dump shows them.
    EXPECT_EQ(view->getName(), "scrollView");
    EXPECT_EQ(map->mapPicture->getName(), "mapPicture");
    EXPECT_EQ(map->homeButton->getName(), "homeButton");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(map->levelButtons[k - 1]->getName(), "levelButtons" + std::to_string(k));
}

TEST_P(LevelScreenTest, AsksForAnAdOnEveryCreation) {
    start();
    EXPECT_EQ(h.host.callCount("showInterstitial"), 1);
    start();
    EXPECT_EQ(h.host.callCount("showInterstitial"), 2);
}

// The count runs from the harness's start, so 1 also means that the title made no request of its
// own.
TEST_P(LevelScreenTest, ArrivalFromTheTitleAsksForTheAd) {
    h.run(HelloWorld::scene());
    h.wait(1.0);
    const Vec2 play = worldCentre(h.layer<HelloWorld>()->playButton);
    h.tap(play.x, play.y);
    EXPECT_EQ(h.host.callCount("showInterstitial"), 1);
}

TEST_P(LevelScreenTest, OpensWithoutTheHostsAdMethod) {
    // A second harness without the method that SetUp registers, so the request finds nothing to
    // call and the scene must still be built to its last button.
    testing_support::GameHarness bare(GetParam());
    bare.run(Level_Screen::createScene());
    EXPECT_EQ(bare.sceneName(), "Level_Screen");
    ASSERT_NE(bare.layer<Level_Screen>(), nullptr);
    EXPECT_NE(bare.layer<Level_Screen>()->levelButtons[5], nullptr);
}

TEST_P(LevelScreenTest, GlidesFromTopToBottomInFiveSeconds) {
    start();
    const float top = map->scrollView->getMinContainerY();
    // The content is taller than the view by this much: with sy = 1 it is 1024 - 1771 = -747.
    EXPECT_FLOAT_EQ(top, 1024 - 1771 * sy);
    EXPECT_FLOAT_EQ(containerY(), top) << "starts with the upper end of the map";
    const Vec2 home = worldCentre(map->homeButton);
    float last = containerY();
    // 300 frames at 60 a second are the five seconds of the glide.
    for (int frame = 1; frame <= 300; ++frame) {
        h.frames(1);
        EXPECT_GE(containerY(), last) << "frame " << frame;
        EXPECT_LE(containerY(), 0.0f);
        last = containerY();
        if (frame == 150) {
            // Values are negative, so greater means further along. With top = -747, a glide at
            // constant speed would be at -373.5 here.
            EXPECT_GT(containerY(), top / 2) << "attenuated: more than half way at half time";
        }
    }
    EXPECT_FLOAT_EQ(containerY(), 0.0f);
    h.frames(60);
    EXPECT_FLOAT_EQ(containerY(), 0.0f);
    // The home button is a child of the layer and not of the scrolled container, so the glide must
    // not move it.
    expectNear(worldCentre(map->homeButton), home);
}

TEST_P(LevelScreenTest, DragScrollsWithoutBounceAndPressesNoButton) {
    start();
    // Waits out the five-second glide with a little to spare, so that only the finger moves the
    // map from here on.
    h.wait(5.2);
    ASSERT_FLOAT_EQ(containerY(), 0.0f);
    const Vec2 home = worldCentre(map->homeButton);
    h.clearSounds();
    // Past the bottom end: the map stays put.
    const Vec2 b1 = onScreen(map->levelButtons[0]);
    // The press lands on level button 1 on purpose: once the finger drags, the button must give up
    // its press, which the chosenLevel and sound checks below confirm.
    h.down(b1.x, b1.y);
    for (int i = 1; i <= 10; ++i) {
        h.move(b1.x, b1.y + 40 * i);
        h.frames(1);
        EXPECT_FLOAT_EQ(containerY(), 0.0f);
    }
    h.up(b1.x, b1.y + 400);
    // Past the top end: stops at the top.
    const float top = map->scrollView->getMinContainerY();
    h.down(b1.x, 900);
    // 20 moves of 60 make 1200 units of travel, more than the 747 available at sy = 1, so the drag
    // runs into the upper limit.
    for (int i = 1; i <= 20; ++i) {
        h.move(b1.x, 900 - 60 * i);
        h.frames(1);
        EXPECT_GE(containerY(), top);
        EXPECT_LE(containerY(), 0.0f);
    }
    h.up(b1.x, 900 - 1200);
    EXPECT_FLOAT_EQ(containerY(), top);
    h.frames(30);
    EXPECT_FLOAT_EQ(containerY(), top) << "no spring back";
    EXPECT_EQ(map->chosenLevel, 0);
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_EQ(h.sceneName(), "Level_Screen");
    expectNear(worldCentre(map->homeButton), home);
}

TEST_P(LevelScreenTest, LevelButtonPulsesClicksAndFadesToItsDoor) {
    const char* doors[6] = {"Level_Scene_Doors",   "Level_Scene_Doors_2", "Level_Scene_Doors_3",
                            "Level_Scene_Doors_4", "Level_Scene_Doors_5", "Level_Scene_Doors_6"};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        start();
        h.wait(5.2);
        // The upper two need the map at its top.
        if (k >= 5) map->scrollView->scrollToTop(0, false);
        h.clearSounds();
        engine::ui::Button* button = map->levelButtons[k - 1];
        tapAt(onScreen(button));
        EXPECT_EQ(map->chosenLevel, k);
        // the click, then the door scene's first line, said as it is made
        char firstLine[32];
        std::snprintf(firstLine, sizeof firstLine, "L%d_text_01.mp3", k);
        EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"button.mp3", firstLine}));
        // The scene name is already the door's while the fade has only begun.
        EXPECT_EQ(h.sceneName(), doors[k - 1]);
        h.wait(0.2);
        // 0.2 s after the tap the pulse is at its peak of 1.1 times the layout scale; by 0.45 s it
        // is back.
        EXPECT_NEAR(button->getScaleX(), (float)((double)sx * 1.1), 2e-3f);
        EXPECT_NEAR(button->getScaleY(), (float)((double)sy * 1.1), 2e-3f);
        h.wait(0.25);
        // The button belongs to the outgoing scene, so it is read only while the fade is still
        // running.
        EXPECT_FLOAT_EQ(button->getScaleX(), sx);
        EXPECT_TRUE(h.director()->isFading());
        h.wait(0.6);
        EXPECT_FALSE(h.director()->isFading());
        EXPECT_EQ(h.sceneName(), doors[k - 1]);
    }
}

TEST_P(LevelScreenTest, LevelButtonIsSilentWithSoundOff) {
    MUSIC = 0;
    start();
    h.wait(5.2);
    h.clearSounds();
    tapAt(onScreen(map->levelButtons[1]));
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_EQ(h.sceneName(), "Level_Scene_Doors_2");
}

TEST_P(LevelScreenTest, HomeFadesToTheTitle) {
    start();
    h.wait(2.0);
    h.clearSounds();
    engine::ui::Button* home = map->homeButton;
    tapAt(worldCentre(home));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(h.sceneName(), "HelloWorld");
    h.wait(0.2);
    EXPECT_NEAR(home->getScaleX(), (float)((double)sx * 1.1), 2e-3f);
    // Brings the time since the tap to 0.95 s, and the next wait to 1.05 s, so the fade has to end
    // between the two.
    h.wait(0.75);
    EXPECT_TRUE(h.director()->isFading());
    h.wait(0.1);
    EXPECT_FALSE(h.director()->isFading());
    EXPECT_EQ(h.sceneName(), "HelloWorld");
}

TEST_P(LevelScreenTest, GoCheckIgnoresUnknownLevels) {
    start();
    for (int level : {0, 7, -1}) {
        // Set directly, since no button gives a number outside 1 to 6.
        map->chosenLevel = level;
        map->Go_Check();
    }
    EXPECT_FALSE(h.director()->isFading());
    EXPECT_EQ(h.sceneName(), "Level_Screen");
}

TEST_P(LevelScreenTest, WobbleDurationsAreDrawnOncePerCreation) {
    engine::seedRandom(42);
    float expected[12];
    // Maps a 32-bit draw onto 1 to 3 seconds: 0 gives 1 and the largest draw gives 3. The casts
    // matter, because the comparison below is exact.
    for (float& d : expected) d = (float)(2 * (double)(float)engine::random32() / 4294967295 + 1);
    // Seeding again replays the same sequence, so the scene must make these twelve draws first and
    // in button order. Button 3's second duration, for instance, is expected[5].
    engine::seedRandom(42);
    start();
    for (int k = 1; k <= 6; ++k) {
        for (int i = 0; i < 2; ++i) {
            const float d = map->wobbleDurations(k)[i];
            EXPECT_GE(d, 1.0f);
            EXPECT_LE(d, 3.0f);
            EXPECT_EQ(d, expected[(k - 1) * 2 + i]) << "button " << k;
        }
    }
    // A new creation draws new ones.
    const auto first = map->wobbleDurations(1);
    start();
    EXPECT_NE(map->wobbleDurations(1), first);
}

TEST_P(LevelScreenTest, ButtonsWobbleOddRightFirstEvenLeftFirst) {
    start();
    // Each button reaches its angles at the ends of its own rotate-to steps,
    // cycle after cycle with the same durations.
    struct Mark {
        double at;
        int k;
        float angle;
    };
    std::vector<Mark> marks;
    for (int k = 1; k <= 6; ++k) {
        const auto d = map->wobbleDurations(k);
        // Odd buttons turn to +5 degrees first, even ones to -5.
        const float first = k % 2 == 1 ? 5.0f : -5.0f;
        double t = 0;
        for (int cycle = 0; cycle < 3; ++cycle) {
            // Times add up over the cycles: durations of 1.2 and 2 give marks at 1.2, 3.2, 4.4 and
            // so on.
            t += d[0];
            marks.push_back({t, k, first});
            t += d[1];
            marks.push_back({t, k, -first});
        }
    }
    // The game can only be stepped forward, so the marks of all six buttons are merged in time
    // order; this keeps target - frame from going negative.
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
    int frame = 0;
    for (const auto& m : marks) {
        // Rounds to the nearest frame: 1.2 s becomes frame 72. The 0.3 degree tolerance below
        // absorbs what the rounding leaves.
        const int target = static_cast<int>(m.at * 60 + 0.5);
        h.frames(target - frame);
        frame = target;
        EXPECT_NEAR(map->levelButtons[m.k - 1]->getRotation(), m.angle, 0.3f) << "button " << m.k << " at " << m.at;
    }
}

TEST_P(LevelScreenTest, TouchUpLogsThePoint) {
    start();
    // The end point differs from the start, so a touchPoint still holding the press position would
    // fail.
    menus_test::expectTouchUpLine(h, map->touchPoint, "x==>%f,y==>%f", {300, 40}, {301, 42});
}

INSTANTIATE_TEST_SUITE_P(Aspects, LevelScreenTest, ::testing::ValuesIn(testing_support::aspectFrames()),
                         menus_test::frameName);

}  // namespace
