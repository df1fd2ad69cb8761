// Level 5, first scene: the syringe, needle and bottle put together, tools that
// stay where they are let go, hints by opacity, the pour and the tap.
#include <algorithm>

#include "Level5TestSupport.h"
#include "levels/level5/LevelScene5_1.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countNamed;
using level_tests::countStops;

namespace {

// Positions are in layout units; at() turns them into scene positions for the screen aspect under
// test. The three homes repeat the tray rows of CreationLayout, so a moved tray tool has to be
// changed in both places.
constexpr Vec2 kSyringeHome{208, 212};
constexpr Vec2 kNeedleHome{385, 207};
constexpr Vec2 kBottleHome{563, 208};
// Centre of the fitted syringe and also of injectionSpot, the box that catches it. kNeedleAt plays
// the same double part for the needle.
constexpr Vec2 kSyringeAt{372.059082f, 505.084015f};
constexpr Vec2 kNeedleAt{409.016449f, 609.904602f};
constexpr Vec2 kBottleSpot{450.944702f, 702.622192f};
constexpr Vec2 kTapAt{372, 480};  // on the fitted syringe
constexpr Vec2 kAside{650, 900};  // on no tool and no spot

class Level5First : public level_tests::SceneTest {
protected:
    // The base class has to set up first, since start() already uses the harness h.
    void SetUp() override {
        SceneTest::SetUp();
        start();
    }
    // Puts the scene on and runs one frame, so that tests begin with a scene that has already been
    // stepped. The assert leaves only this helper when the layer is missing, not the test that
    // called it.
    void start() {
        h->run(LevelScene5_1::scene());
        s = h->layer<LevelScene5_1>();
        ASSERT_NE(s, nullptr);
        h->frames(1);
    }
    // Gives a loop over cases a new scene for each case. It replaces s, so sprite pointers and
    // sound ids taken before the call belong to the old scene.
    void restart() {
        fresh();
        start();
    }
    // One drag from a tray home onto the tool's place; the finger lifts there.
    void drag(Vec2 from, Vec2 to) {
        down(s, from.x, from.y);
        move(s, to.x, to.y);
        up(s, to.x, to.y);
    }
    // Step one. The fit happens during the move, and needleEnabled turning true is the sign that
    // it did.
    void fitSyringe() {
        drag(kSyringeHome, kSyringeAt);
        ASSERT_TRUE(s->needleEnabled);
    }
    // Step two; it needs fitSyringe() first, because the needle cannot be picked up until
    // needleEnabled is set.
    void fitNeedle() {
        drag(kNeedleHome, kNeedleAt);
        ASSERT_TRUE(s->bottleEnabled);
    }
    // Step three, after the other two. It returns as soon as the bottle has arrived, so the pour,
    // which follows 0.2 s later, is still to come unless the test runs more frames.
    void bringBottle() {
        drag(kBottleHome, kBottleSpot);
        ASSERT_TRUE(s->injectEnabled);
    }
    // The sound button answers only while the scene's own touches are free.
    bool touchesFree() {
        // The button flips MUSIC, so a changed value means the touch got through. The second tap
        // flips it back, and the probe leaves the sound setting as it found it.
        const int before = MUSIC;
        tap(s, 725, 976);
        const bool free = MUSIC != before;
        if (free) tap(s, 725, 976);
        return free;
    }
    int opacity(const engine::Sprite* sprite) const { return sprite->getOpacity(); }

    LevelScene5_1* s = nullptr;
};

// Starts the scene again without the frame that start() runs, because running actions would
// already have shifted some of the positions compared below.
TEST_P(Level5First, CreationLayout) {
    fresh();
    h->run(LevelScene5_1::scene());
    s = h->layer<LevelScene5_1>();
    const auto L = level_tests::LayoutScale::Layout;
    // Every row of the layout table, before the first frame moves anything.
    level_tests::expectLayout(
        s, level5_tests::cryingBabyLayout("L6_bg.png",
                                          {
                                              {"injectionTool", "L5_inject_desk.png", {208, 212}},
                                              {"needleTool", "L5_soi.png", {385, 207}},
                                              {"needleToolHint", "hand_down.png", {408, 308}, 0, true, L, 0},
                                              {"bottleTool", "L5_bottal_desk.png", {563, 208}},
                                              {"bottleToolHint", "hand_down.png", {580, 330}, 0, true, L, 0},
                                              {"injectionTray", "L5_injection_tray.png", {393, 508}, 0, true, L, 0},
                                              {"injectionHint", "hand_down.png", {376, 555}, 0, true, L, 0},
                                              {"injection", "L5_injection_01.png", kSyringeAt, 0, true, L, 0},
                                              {"needleHint", "hand_down.png", {408, 624}, 0, true, L, 0},
                                              {"needle", "L5_soi.png", kNeedleAt, 0, true, L, 0},
                                              {"bottleHint", "hand_down.png", {441, 707}, 0, true, L, 0},
                                              {"tapHint", "hand_Up.png", {362, 410}, 0, true, L, 0},
                                              {"injectionSpot", "dot.png", kSyringeAt, 2, true, L, 0},
                                              {"needleSpot", "dot.png", kNeedleAt, 2, true, L, 0},
                                              {"bottleSpot", "dot.png", kBottleSpot, 2, true, L, 0},
                                              {"soundButton", "son.png", {725, 976}, 50},
                                              {"mapItem", "map.png", {48, 976}},
                                          }));
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    EXPECT_EQ(level_tests::childNames(s).back(), "mapMenu");
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_FALSE(s->needleEnabled || s->bottleEnabled || s->injectEnabled);
    EXPECT_EQ(s->handDown, nullptr);
    EXPECT_EQ(s->mapCopy, nullptr);
    // The cry loops from creation, its id kept.
    EXPECT_EQ(s->crySoundPlaying, 1);
    EXPECT_EQ(countEffects("babycry.mp3", true), 1);
    EXPECT_EQ(h->audio()->activeLoops(), std::vector<unsigned>{s->crySoundId});
    // Hints hidden by opacity 0 are in this list as well: their animation runs from creation, so
    // showing one later takes only a change of opacity.
    for (const engine::Sprite* n :
         {s->tearLeft, s->tearRight, s->cryingFace, s->lips, s->injectionTool, s->needleToolHint, s->bottleToolHint,
          s->injectionHint, s->needleHint, s->bottleHint, s->tapHint})
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << n->getName();
    for (const engine::Sprite* n : {s->needleTool, s->bottleTool, s->injection, s->needle, s->injectionSpot})
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << n->getName();

    // Halfway through their 0.4 s run the tears are halfway down the cheeks.
    h->frames(13);
    // The left tear falls 57 units in 24 frames, 2.375 a frame, and halfway is 707 - 28.5 = 678.5.
    // The tolerance is one frame of travel, so an action that begins a frame sooner or later still
    // passes.
    const float perFrame = 57.0f / 24 + 0.01f;
    EXPECT_NEAR(s->tearLeft->getPositionX(), 287 * s->layoutScale.x, 0.5f);
    EXPECT_NEAR(s->tearLeft->getPositionY(), 678.5f, perFrame);
    EXPECT_NEAR(s->tearRight->getPositionX(), 514.5f * s->layoutScale.x, 0.5f);
    EXPECT_NEAR(s->tearRight->getPositionY(), 678, perFrame);
}

// stepsBefore does three jobs: it says how many tools to fit first, it indexes the tools array,
// and one more than it is the activeTool code. The needle, with 1 step before it, must give code
// 2.
TEST_P(Level5First, PickingATrayToolTapsAndRaisesIt) {
    struct Case {
        const char* tool;
        int stepsBefore;
        Vec2 home;
    };
    const Case cases[] = {{"syringe", 0, kSyringeHome}, {"needle", 1, kNeedleHome}, {"bottle", 2, kBottleHome}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        restart();
        if (c.stepsBefore >= 1) fitSyringe();
        if (c.stepsBefore >= 2) fitNeedle();
        // Fitting the earlier tools made sounds of its own; without this the list below would hold
        // more than the one tap.
        h->clearSounds();
        down(s, c.home.x, c.home.y);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
        EXPECT_EQ(s->activeTool, c.stepsBefore + 1);
        // Filled after restart(), since the sprites of the previous case belong to a scene that
        // has been replaced.
        const engine::Sprite* tools[] = {s->injectionTool, s->needleTool, s->bottleTool};
        EXPECT_EQ(tools[c.stepsBefore]->getLocalZOrder(), 10);
    }
}

// The syringe is two sprites: injectionTool lies on the tray and injection is the one that follows
// the finger. The first move hides one and shows the other, and meeting the spot snaps the second
// into place.
TEST_P(Level5First, SyringeShowsItsHolderOnTheFirstMoveAndFitsOnItsSpot) {
    down(s, kSyringeHome.x, kSyringeHome.y);
    EXPECT_EQ(opacity(s->injection), 0);  // nothing shows before the first move

    move(s, 300, 400);
    EXPECT_EQ(opacity(s->injectionTray), 255);
    EXPECT_EQ(opacity(s->injectionHint), 255);
    EXPECT_EQ(opacity(s->injection), 255);
    EXPECT_EQ(opacity(s->injectionTool), 0);
    EXPECT_EQ(s->injection->getLocalZOrder(), 10);
    EXPECT_AT(s->injection, at(s, 300, 400));
    EXPECT_FALSE(s->needleEnabled);

    // The finger is 20 to the right of the spot and 30 below it, yet the syringe must end exactly
    // on kSyringeAt and not under the finger.
    move(s, kSyringeAt.x + 20, kSyringeAt.y - 30);  // close enough for the boxes to meet
    EXPECT_AT(s->injection, at(s, kSyringeAt.x, kSyringeAt.y));
    EXPECT_TRUE(s->needleEnabled);
    EXPECT_FALSE(s->bottleEnabled || s->injectEnabled);
    EXPECT_EQ(opacity(s->needleToolHint), 255);
    EXPECT_EQ(opacity(s->injectionHint), 0);
    // The fit lets go of the tool in the middle of the drag, which is why the touch up far away at
    // (300, 400) cannot pull the syringe off its place.
    EXPECT_EQ(s->activeTool, 0);
    // Pictures are shown and hidden by opacity, never by visibility.
    EXPECT_TRUE(s->injectionHint->isVisible());
    EXPECT_TRUE(s->injectionTool->isVisible());
    up(s, 300, 400);
    EXPECT_AT(s->injection, at(s, kSyringeAt.x, kSyringeAt.y));
}

// At most one of these five hints shows at a time. Picking a tool swaps its tray hint for the hint
// at its target, and fitting it swaps that for the next tool's tray hint, or for the tap hint at
// the end.
TEST_P(Level5First, EachStepMovesTheHintsByOpacity) {
    struct Expect {
        const char* when;
        int needleToolHint, needleHint, bottleToolHint, bottleHint, tapHint;
    };
    auto check = [&](const Expect& e) {
        SCOPED_TRACE(e.when);
        EXPECT_EQ(opacity(s->needleToolHint), e.needleToolHint);
        EXPECT_EQ(opacity(s->needleHint), e.needleHint);
        EXPECT_EQ(opacity(s->bottleToolHint), e.bottleToolHint);
        EXPECT_EQ(opacity(s->bottleHint), e.bottleHint);
        EXPECT_EQ(opacity(s->tapHint), e.tapHint);
    };
    // The syringe's own hints are left to the test before this one; here it is fitted only to
    // reach the needle's step.
    fitSyringe();
    check({"syringe fitted", 255, 0, 0, 0, 0});
    down(s, kNeedleHome.x, kNeedleHome.y);
    check({"needle picked", 0, 255, 0, 0, 0});

    move(s, 400, 500);
    EXPECT_EQ(opacity(s->needleTool), 0);
    EXPECT_EQ(opacity(s->needle), 255);
    EXPECT_EQ(s->needle->getLocalZOrder(), 10);
    EXPECT_AT(s->needle, at(s, 400, 500));
    move(s, kNeedleAt.x, kNeedleAt.y);
    EXPECT_AT(s->needle, at(s, kNeedleAt.x, kNeedleAt.y));
    EXPECT_TRUE(s->bottleEnabled);
    EXPECT_FALSE(s->needleEnabled || s->injectEnabled);
    EXPECT_EQ(s->activeTool, 0);
    check({"needle fitted", 0, 0, 255, 0, 0});
    up(s, kNeedleAt.x, kNeedleAt.y);

    down(s, kBottleHome.x, kBottleHome.y);
    check({"bottle picked", 0, 0, 0, 255, 0});
    move(s, kBottleSpot.x, kBottleSpot.y);
    EXPECT_TRUE(s->injectEnabled);
    EXPECT_FALSE(s->needleEnabled || s->bottleEnabled);
    EXPECT_EQ(s->activeTool, 0);
    check({"bottle on its spot", 0, 0, 0, 0, 255});
}

// Touch up returns no tool: whatever is let go short of its spot stays there,
// and the next move, wherever its touch began, brings it under the finger.
TEST_P(Level5First, ToolsStayWhereTheyAreLetGo) {
    struct Case {
        const char* tool;
        int stepsBefore;
        Vec2 home;
        int index;
    };
    const Case cases[] = {
        {"syringe", 0, kSyringeHome, 1}, {"needle", 1, kNeedleHome, 2}, {"bottle", 2, kBottleHome, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        restart();
        if (c.stepsBefore >= 1) fitSyringe();
        if (c.stepsBefore >= 2) fitNeedle();
        // The syringe and the needle are followed by a second sprite while the tray picture is
        // hidden, but the bottle is dragged as the tray sprite itself.
        auto dragged = [&]() -> const engine::Sprite* {
            return c.index == 1 ? s->injection : c.index == 2 ? s->needle : s->bottleTool;
        };
        down(s, c.home.x, c.home.y);
        // This point is short of all three spots, so no tool gets fitted and activeTool keeps its
        // code after the finger lifts.
        move(s, 560, 450);
        up(s, 560, 450);
        EXPECT_AT(dragged(), at(s, 560, 450));
        EXPECT_EQ(s->activeTool, c.index);

        // Half a second passes, long enough for a delayed return to the tray to show itself if one
        // were started by the touch up.
        h->frames(30);
        // The touch begins on no tool, so nothing is picked anew. The tool stays put on the touch
        // down and jumps to the finger on the move, because activeTool still names it.
        down(s, kAside.x, kAside.y);
        EXPECT_AT(dragged(), at(s, 560, 450));
        move(s, 600, 420);
        EXPECT_AT(dragged(), at(s, 600, 420));
        up(s, 600, 420);
        EXPECT_EQ(s->activeTool, c.index);
    }
}

TEST_P(Level5First, TheSyringeOnTheTrayCanBeTakenAgainOnlyUntilItIsFitted) {
    // Before it is fitted its transparent box on the tray still picks it up.
    down(s, kSyringeHome.x, kSyringeHome.y);
    move(s, 560, 450);
    up(s, 560, 450);
    // Opacity 0 hides the tray syringe but leaves its box where it was, and the next touch down
    // relies on that.
    ASSERT_EQ(opacity(s->injectionTool), 0);
    h->clearSounds();
    down(s, kSyringeHome.x, kSyringeHome.y);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
    EXPECT_EQ(s->activeTool, 1);
    move(s, kSyringeAt.x, kSyringeAt.y);
    up(s, kSyringeAt.x, kSyringeAt.y);
    ASSERT_TRUE(s->needleEnabled);

    // Once fitted, a touch there does nothing: step 1 is not done again and
    // the later steps stay as they are.
    for (int stepsDone = 1; stepsDone <= 3; ++stepsDone) {
        SCOPED_TRACE(stepsDone);
        if (stepsDone == 2) fitNeedle();
        if (stepsDone == 3) bringBottle();
        h->clearSounds();
        down(s, kSyringeHome.x, kSyringeHome.y);
        EXPECT_TRUE(h->effectsPlayed().empty());
        EXPECT_EQ(s->activeTool, 0);
        move(s, 300, 400);
        up(s, 300, 400);
        EXPECT_AT(s->injection, at(s, kSyringeAt.x, kSyringeAt.y));
        EXPECT_EQ(s->needleEnabled, stepsDone == 1);
        EXPECT_EQ(s->bottleEnabled, stepsDone == 2);
        EXPECT_EQ(s->injectEnabled, stepsDone == 3);
    }
}

TEST_P(Level5First, ToolsAndTheTapWaitForTheirStep) {
    h->clearSounds();
    // Both tools are tried before the syringe is fitted. The drag must leave activeTool at 0 and
    // the tools at home, so a refused touch down makes the later move harmless.
    for (const Vec2& p : {kNeedleHome, kBottleHome}) {
        down(s, p.x, p.y);
        EXPECT_EQ(s->activeTool, 0);
        move(s, 300, 600);
        up(s, 300, 600);
    }
    EXPECT_AT(s->needleTool, at(s, kNeedleHome.x, kNeedleHome.y));
    EXPECT_AT(s->bottleTool, at(s, kBottleHome.x, kBottleHome.y));
    fitSyringe();
    fitNeedle();
    tap(s, kTapAt.x, kTapAt.y);  // the bottle is not there yet
    EXPECT_EQ(s->injectionAnim, nullptr);
    EXPECT_EQ(countEffects("injection.mp3", false), 0);
    // A refused tap must not take the touch lock either, or the bottle could no longer be brought.
    EXPECT_TRUE(touchesFree());
}

TEST_P(Level5First, BottleTurnsOverOnItsSpot0_2SecondsAfterArriving) {
    fitSyringe();
    fitNeedle();
    down(s, kBottleHome.x, kBottleHome.y);
    move(s, kBottleSpot.x, kBottleSpot.y);
    // The pour puts a new sprite into s->bottleTool, so the old one is kept here to check what
    // becomes of it.
    engine::Sprite* dragged = s->bottleTool;
    // At 60 frames a second 0.2 s is 12 frames: nothing after 11, the new bottle on the twelfth.
    h->frames(11);
    EXPECT_EQ(countNamed(s, "bottleTool"), 1);
    h->frames(1);
    // The dragged bottle is hidden, not removed, so two children now carry the same name. The
    // count of 2 is used in later tests as the sign that the pour has run.
    ASSERT_EQ(countNamed(s, "bottleTool"), 2);
    EXPECT_FALSE(dragged->isVisible());
    ASSERT_NE(s->bottleTool, dragged);
    EXPECT_EQ(s->bottleTool->getTextureFile(), "L5_bottal_desk.png");
    EXPECT_AT(s->bottleTool, at(s, 450, 702));
    EXPECT_EQ(s->bottleTool->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(s->bottleTool->getScaleX(), s->layoutScale.x);
    EXPECT_FLOAT_EQ(s->bottleTool->getScaleY(), s->layoutScale.y);
    h->frames(1);
    // From 30 to 200 degrees in 48 frames is about 3.5 degrees a frame, so a tolerance of 4 allows
    // for one frame. After 24 more frames the turn is half done: 30 + 85 = 115.
    EXPECT_NEAR(s->bottleTool->getRotation(), 30, 4);  // turned at once, then on over 0.8 s
    h->frames(24);
    EXPECT_NEAR(s->bottleTool->getRotation(), 115, 4);
    // That makes 55 frames since the new bottle appeared, past the 48 of the turn, so the angle
    // must now stand at exactly 200.
    h->frames(30);
    EXPECT_FLOAT_EQ(s->bottleTool->getRotation(), 200);
    // Letting go moves nothing, and nothing holds the scene's touches.
    up(s, kBottleSpot.x, kBottleSpot.y);
    EXPECT_AT(dragged, at(s, kBottleSpot.x, kBottleSpot.y));
    EXPECT_TRUE(touchesFree());
}

TEST_P(Level5First, TapGivesTheInjectionAndThePanelFollowsTwoSecondsLater) {
    fitSyringe();
    fitNeedle();
    bringBottle();
    // The pour takes 0.2 s of waiting and 0.8 s of turning, so it is over before the tap. The tap
    // during the pour has a test of its own.
    h->wait(1.1);
    // Taken before the tap, so that the stop can be matched to this very loop and not just to any
    // effect.
    const unsigned cry = s->crySoundId;
    h->clearSounds();
    tap(s, kTapAt.x, kTapAt.y);
    EXPECT_EQ(h->effectsPlayed(), (std::vector<std::string>{"injection.mp3", "Button Tap.wav"}));
    EXPECT_EQ(countStops(cry), 1);
    EXPECT_EQ(s->crySoundPlaying, 0);
    EXPECT_TRUE(h->audio()->activeLoops().empty());
    EXPECT_EQ(opacity(s->injection), 0);
    EXPECT_EQ(opacity(s->injectionTool), 0);
    EXPECT_EQ(opacity(s->tapHint), 0);
    EXPECT_EQ(s->activeTool, 4);
    // The flag stays on after the tap, so it cannot tell whether the injection has been given;
    // activeTool 4 can.
    EXPECT_TRUE(s->injectEnabled);
    ASSERT_NE(s->injectionAnim, nullptr);
    EXPECT_EQ(s->injectionAnim->getName(), "injectionAnim");
    EXPECT_AT(s->injectionAnim, at(s, kSyringeAt.x, kSyringeAt.y));
    EXPECT_EQ(s->injectionAnim->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(s->injectionAnim->getScaleX(), s->layoutScale.x);
    EXPECT_FLOAT_EQ(s->injectionAnim->getScaleY(), s->layoutScale.y);
    EXPECT_EQ(s->injectionAnim->getTextureFile(), "L5_injection_01.png");

    // Half a second a picture, and again from the first after 2 s.
    struct Frame {
        int frames;
        const char* picture;
    };
    // The samples fall at frames 15, 45, 75 and 105, the middle of each 30-frame picture, so a
    // change that comes a frame early or late does not matter.
    const Frame pictures[] = {{15, "L5_injection_01.png"},
                              {30, "L5_injection_02.png"},
                              {30, "L5_injection_03.png"},
                              {30, "L5_injection_04.png"}};
    for (const auto& f : pictures) {
        h->frames(f.frames);
        EXPECT_EQ(s->injectionAnim->getTextureFile(), f.picture);
    }
    // The panel on the 120th frame after the tap.
    h->frames(14);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L5_rewards_01.png");
    // Frame 135 is 15 frames into the second round, which shows that the animation repeats and
    // goes on behind the panel.
    h->frames(15);
    EXPECT_EQ(s->injectionAnim->getTextureFile(), "L5_injection_01.png");

    // The touch lock stays on for good; the OK button still leads on.
    EXPECT_FALSE(touchesFree());
    h->wait(2.1);
    tap(s, 389, 145);
    EXPECT_EQ(h->sceneName(), "LevelScene5_2");
}

// The pour is due 12 frames after the bottle arrives. The tap comes after 5 and the check after
// 15, so the pour ends while the tap's lock is on and must not release it.
TEST_P(Level5First, TapWhileTheBottleArrivesKeepsItsLockThroughThePour) {
    fitSyringe();
    fitNeedle();
    down(s, kBottleHome.x, kBottleHome.y);
    move(s, kBottleSpot.x, kBottleSpot.y);
    up(s, kBottleSpot.x, kBottleSpot.y);
    h->frames(5);
    tap(s, kTapAt.x, kTapAt.y);
    ASSERT_EQ(s->activeTool, 4);
    h->frames(10);
    ASSERT_EQ(countNamed(s, "bottleTool"), 2);  // the pour has run
    EXPECT_FALSE(touchesFree());
    EXPECT_EQ(countNamed(s, "injectionAnim"), 1);
}

// The popup's lock and the scene's own: neither lets go of the other.
TEST_P(Level5First, PopupKeepsTheToolsLockedThroughThePourAndAfterTheTap) {
    fitSyringe();
    fitNeedle();
    bringBottle();
    tap(s, 48, 976);  // the popup opens before the pour
    // Long enough for the pour to start under the open popup, whose lock must still be on when the
    // syringe is tapped.
    h->wait(0.5);
    ASSERT_EQ(countNamed(s, "bottleTool"), 2);
    tap(s, kTapAt.x, kTapAt.y);
    EXPECT_EQ(s->injectionAnim, nullptr);
    // Closing the popup with no gives the touches back, so the same tap on the syringe works right
    // after this.
    tap(s, 450, 375);  // no
    EXPECT_TRUE(touchesFree());

    tap(s, kTapAt.x, kTapAt.y);
    ASSERT_NE(s->injectionAnim, nullptr);
    tap(s, 48, 976);
    tap(s, 450, 375);  // the popup closes before the panel: the tap's lock holds
    EXPECT_FALSE(touchesFree());
    // The panel still comes two seconds after the tap although a popup was opened and closed in
    // between, and the lock is held under it too.
    h->wait(2.1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_FALSE(touchesFree());
}

// However the scene is left, the cry does not go on on the next screen.
TEST_P(Level5First, CryLoopIsNotLeftPlayingOnAnyWayOut) {
    struct Case {
        const char* way;
        bool tapFirst;
        Vec2 press;  // the popup's yes, or the panel's OK
        const char* next;
    };
    const Case cases[] = {{"popup yes", false, {312, 375}, "Level_Screen"},
                          {"popup yes after the tap", true, {312, 375}, "Level_Screen"},
                          {"OK", true, {389, 145}, "LevelScene5_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        restart();
        // The id is read while the scene is still on; after the way out, s no longer stands for
        // the current scene.
        const unsigned cry = s->crySoundId;
        if (c.tapFirst) {
            fitSyringe();
            fitNeedle();
            bringBottle();
            tap(s, kTapAt.x, kTapAt.y);
        }
        // Compared as strings, since two const char pointers to equal text need not be equal.
        // Cases that end on the level map go through the popup, the other one waits for the panel.
        if (std::string(c.next) == "Level_Screen") {
            tap(s, 48, 976);
        } else {
            // Two seconds until the panel, then the same 2.1 s that the tap test leaves before it
            // presses OK.
            h->wait(4.1);
        }
        tap(s, c.press.x, c.press.y);
        ASSERT_EQ(h->sceneName(), c.next);
        // Exactly one stop on each way. Where the tap has already silenced the cry, leaving the
        // scene must not stop the same id again.
        EXPECT_EQ(countStops(cry), 1);
        h->wait(1.1);
        const auto loops = h->audio()->activeLoops();
        // Only this scene's id is looked for, because the next scene starts a cry loop of its own
        // and the list need not be empty.
        EXPECT_EQ(std::count(loops.begin(), loops.end(), cry), 0);
    }
}

TEST_P(Level5First, WithSoundOffTheCryNeverStarts) {
    fresh();
    // MUSIC has to be 0 before start(), since the cry is started when the scene is created and the
    // setting is read no later than that.
    MUSIC = 0;
    start();
    EXPECT_EQ(s->crySoundPlaying, 0);
    // Turning the sound on afterwards must not start the cry late.
    tap(s, 725, 976);
    ASSERT_EQ(MUSIC, 1);
    EXPECT_EQ(countEffects("babycry.mp3", true), 0);
    EXPECT_EQ(s->crySoundPlaying, 0);
}

// Runs on all aspects, because positions and scales depend on layoutScale, which differs with the
// shape of the screen.
INSTANTIATE_TEST_SUITE_P(Aspects, Level5First, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
