// Level 5, second scene: the spirit rub, the injection and its drop of blood,
// the wipe that fades both, and the cry stopped before the panel.
#include <algorithm>

#include "Level5TestSupport.h"
#include "levels/level5/LevelScene5_2.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countNamed;
using level_tests::countStops;

namespace {

constexpr Vec2 kSwabHome{208, 212};
constexpr Vec2 kInjectionHome{385, 230};
constexpr Vec2 kCleanerHome{563, 220};
// Centre of the spirit patch, only 2 and 4 units from kSite, where the mark and the drop of blood
// lie. Rubbing here therefore covers the injection site as well.
constexpr Vec2 kPatch{234, 621};
constexpr Vec2 kSite{236, 625};
constexpr Vec2 kAside{650, 900};  // on no tool and far from the arm

class Level5Second : public level_tests::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        start();
    }
    // Later checks count loops and stops per scene, so a case that needs a clean start goes
    // through restart(), which replaces s as well.
    void start() {
        h->run(LevelScene5_2::scene());
        s = h->layer<LevelScene5_2>();
        ASSERT_NE(s, nullptr);
        h->frames(1);
    }
    void restart() {
        fresh();
        start();
    }
    // n touch moves, the held tool over the spirit patch.
    void rub(int n) {
        for (int i = 0; i < n; ++i) move(s, kPatch.x + (i % 2 ? 6 : -6), kPatch.y);
    }
    // n touch moves far from the arm.
    void wipe(int n) {
        for (int i = 0; i < n; ++i) move(s, kAside.x - (i % 2) * 20, kAside.y);
    }
    // 124 is the exact number of counted moves that completes the patch in one drag; one fewer
    // leaves injectionEnabled false.
    void finishRub() {
        down(s, kSwabHome.x, kSwabHome.y);
        rub(124);
        up(s, kPatch.x, kPatch.y);
        ASSERT_TRUE(s->injectionEnabled);
    }
    // Needs finishRub() first. A single move is enough to give the injection, and the touch up
    // then puts the tool back, leaving the cleaner enabled.
    void giveInjection() {
        down(s, kInjectionHome.x, kInjectionHome.y);
        move(s, 300, 480);
        up(s, 300, 480);
        ASSERT_TRUE(s->cleanerEnabled);
    }
    int opacity(const engine::Sprite* sprite) const { return sprite->getOpacity(); }
    // A tap by a second finger while the first one drags.
    void tapSecondFinger(float x, float y) {
        const Vec2 p = at(s, x, y);
        h->down(p.x, p.y, 1);
        h->up(p.x, p.y, 1);
    }

    LevelScene5_2* s = nullptr;
};

// As in the first scene, the layout is read before any frame has run. Unlike there, the first
// tool's hint is visible from the start and swabEnabled is already set.
TEST_P(Level5Second, CreationLayout) {
    fresh();
    h->run(LevelScene5_2::scene());
    s = h->layer<LevelScene5_2>();
    const auto L = level_tests::LayoutScale::Layout;
    level_tests::expectLayout(
        s, level5_tests::cryingBabyLayout("L5_2_bg.png",
                                          {
                                              {"swabTool", "L1_02_spirit_stick_desk.png", {208, 212}},
                                              {"swabToolHint", "hand_down.png", {224, 340}},
                                              {"spiritPatch", "L5_02_spirit.png", {234, 621}, 0, true, L, 0},
                                              {"injectionHint", "hand_down.png", {240, 702}, 0, true, L, 0},
                                              {"injectionTool", "L5_injection_desk.png", {385, 230}},
                                              {"injectionToolHint", "hand_down.png", {418, 359}, 0, true, L, 0},
                                              {"cleanerTool", "L5_cliner.png", {563, 220}},
                                              {"cleanerToolHint", "hand_down.png", {580, 330}, 0, true, L, 0},
                                              {"siteMark", "L5_02_mark_01.png", {236, 625}, 0, true, L, 0},
                                              {"bloodPoint", "L5_blood_point.png", {236, 625}, 0, true, L, 0},
                                              {"injectionAnim", "L5_injection_baby_01.png", {176, 529}, 0, true, L, 0},
                                              {"soundButton", "son.png", {725, 976}, 50},
                                              {"mapItem", "map.png", {48, 976}},
                                          }));
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    EXPECT_EQ(level_tests::childNames(s).back(), "mapMenu");
    EXPECT_TRUE(s->swabEnabled);
    EXPECT_FALSE(s->injectionEnabled || s->cleanerEnabled);
    EXPECT_EQ(s->spiritDone, 0);
    EXPECT_EQ(s->cleanFinished, 0);
    EXPECT_EQ(s->crySoundPlaying, 1);
    EXPECT_EQ(h->audio()->activeLoops(), std::vector<unsigned>{s->crySoundId});
    for (const engine::Sprite* n : {s->tearLeft, s->tearRight, s->cryingFace, s->lips, s->swabToolHint,
                                    s->injectionHint, s->injectionToolHint, s->cleanerToolHint, s->siteMark})
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << n->getName();
    // The injection plays on unseen, half a second a picture.
    h->frames(46);
    EXPECT_EQ(s->injectionAnim->getTextureFile(), "L5_injection_baby_02.png");
    EXPECT_EQ(opacity(s->injectionAnim), 0);
}

// Each counted move adds 2 to the patch's opacity, so 123 moves give 246. The next one sets the
// full 255 instead of 248, marks the rub as done and enables the injection.
TEST_P(Level5Second, RubNeeds123MovesOverThePatchAndThe124thFinishes) {
    down(s, kSwabHome.x, kSwabHome.y);
    EXPECT_EQ(s->activeTool, 1);
    EXPECT_EQ(s->swabTool->getLocalZOrder(), 10);
    EXPECT_EQ(opacity(s->swabToolHint), 0);
    EXPECT_EQ(opacity(s->siteMark), 255);
    // Moves away from the patch carry the swab and count nothing.
    wipe(5);
    EXPECT_AT(s->swabTool, at(s, kAside.x, kAside.y));
    EXPECT_EQ(opacity(s->spiritPatch), 0);
    EXPECT_EQ(opacity(s->siteMark), 255);

    rub(123);
    EXPECT_EQ(opacity(s->spiritPatch), 246);
    EXPECT_EQ(opacity(s->siteMark), 0);
    EXPECT_EQ(s->spiritDone, 0);
    EXPECT_FALSE(s->injectionEnabled);
    rub(1);
    EXPECT_EQ(opacity(s->spiritPatch), 255);
    EXPECT_EQ(s->spiritDone, 1);
    EXPECT_TRUE(s->injectionEnabled);
    EXPECT_FALSE(s->swabEnabled || s->cleanerEnabled);
    EXPECT_EQ(opacity(s->injectionToolHint), 255);
    EXPECT_EQ(s->activeTool, 1);  // held until the finger lifts
    // Moves after the finish change nothing more, so the opacity stays at 255 and does not run
    // past the range of a byte.
    rub(3);
    EXPECT_EQ(opacity(s->spiritPatch), 255);

    up(s, kPatch.x, kPatch.y);
    EXPECT_AT(s->swabTool, at(s, kSwabHome.x, kSwabHome.y));
    EXPECT_EQ(s->activeTool, 0);
}

// Progress is kept in the patch and not in the drag: 60 moves give opacity 120, and 60 + 63 = 123
// is still one move short.
TEST_P(Level5Second, RubProgressSurvivesLettingGo) {
    down(s, kSwabHome.x, kSwabHome.y);
    rub(60);
    up(s, kPatch.x, kPatch.y);
    EXPECT_EQ(opacity(s->spiritPatch), 120);
    EXPECT_AT(s->swabTool, at(s, kSwabHome.x, kSwabHome.y));
    down(s, kSwabHome.x, kSwabHome.y);
    rub(63);
    EXPECT_FALSE(s->injectionEnabled);
    rub(1);
    EXPECT_TRUE(s->injectionEnabled);
}

TEST_P(Level5Second, RubLoopStartsOnTheFirstCountedMoveAndPlaysUntilTheFingerLifts) {
    for (int drag = 1; drag <= 2; ++drag) {
        SCOPED_TRACE(drag);
        down(s, kSwabHome.x, kSwabHome.y);
        wipe(3);
        EXPECT_EQ(s->swabSoundPlaying, 0);
        // 10 + 120 = 130 counted moves, so the rub finishes on move 114 of the second drag and the
        // last 6 moves run with the work already done. The loop must last through them.
        rub(drag == 1 ? 10 : 120);  // the second drag finishes the rub and goes on
        // The count runs on over both drags, so being equal to drag means one loop start for each
        // drag and no restart on later moves.
        EXPECT_EQ(countEffects("Mask.mp3", true), drag);
        EXPECT_EQ(s->swabSoundPlaying, 1);
        const unsigned id = s->swabSoundId;
        up(s, kPatch.x, kPatch.y);
        EXPECT_EQ(countStops(id), 1);
        EXPECT_EQ(s->swabSoundPlaying, 0);
    }
    EXPECT_TRUE(s->injectionEnabled);
    // With both rub loops stopped, only the crying loop may remain.
    EXPECT_EQ(h->audio()->activeLoops(), std::vector<unsigned>{s->crySoundId});
}

// The injection is refused until the rub is done. After that one move gives it at once, and the
// touch up only tidies away the animation and returns the tool.
TEST_P(Level5Second, InjectionWaitsForTheSpiritAndGivesTheDropOnItsFirstMove) {
    down(s, kInjectionHome.x, kInjectionHome.y);
    EXPECT_EQ(s->activeTool, 0);
    up(s, kInjectionHome.x, kInjectionHome.y);

    finishRub();
    down(s, kInjectionHome.x, kInjectionHome.y);
    EXPECT_EQ(s->activeTool, 2);
    EXPECT_EQ(s->injectionTool->getLocalZOrder(), 10);
    EXPECT_EQ(opacity(s->injectionToolHint), 0);
    EXPECT_EQ(opacity(s->injectionHint), 255);
    // Wherever the finger is: the two fixed boxes meet.
    move(s, kAside.x, kAside.y);
    EXPECT_EQ(opacity(s->injectionAnim), 255);
    EXPECT_AT(s->injectionTool, at(s, kAside.x, kAside.y));
    EXPECT_EQ(opacity(s->bloodPoint), 255);
    EXPECT_AT(s->bloodPoint, at(s, kSite.x, kSite.y));
    // While the animation shows the injection at the arm, the tray tool is hidden but still
    // follows the finger; the touch up brings it home before it is seen again.
    EXPECT_EQ(opacity(s->injectionTool), 0);
    EXPECT_EQ(opacity(s->injectionHint), 0);
    EXPECT_EQ(opacity(s->cleanerToolHint), 255);
    EXPECT_TRUE(s->cleanerEnabled);
    EXPECT_FALSE(s->swabEnabled || s->injectionEnabled);

    up(s, kAside.x, kAside.y);
    EXPECT_EQ(opacity(s->injectionAnim), 0);
    EXPECT_EQ(opacity(s->injectionTool), 255);
    EXPECT_AT(s->injectionTool, at(s, kInjectionHome.x, kInjectionHome.y));
    EXPECT_EQ(s->activeTool, 0);
    // The drop of blood outlasts the touch up, because the wipe in the next step has to fade it.
    EXPECT_EQ(opacity(s->bloodPoint), 255);
}

// Both pictures fade by 1 a move wherever the cleaner is; the move that
// brings both to 0 finishes, and the panel comes 1 s after it, once.
TEST_P(Level5Second, WipeFinishesOnTheMoveThatClearsBothAndAsksForThePanelOnce) {
    struct Case {
        const char* name;
        bool letGoAtOnce;
    };
    for (const Case c : {Case{"let go at once", true}, Case{"moving on", false}}) {
        SCOPED_TRACE(c.name);
        restart();
        finishRub();
        giveInjection();
        down(s, kCleanerHome.x, kCleanerHome.y);
        EXPECT_EQ(s->activeTool, 3);
        EXPECT_EQ(opacity(s->cleanerToolHint), 0);
        EXPECT_EQ(opacity(s->siteMark), 255);
        // Both pictures start at 255, so 254 moves leave each at 1. The step has to stay open
        // here, since the finish depends on both reaching 0.
        wipe(254);
        EXPECT_EQ(opacity(s->spiritPatch), 1);
        EXPECT_EQ(opacity(s->bloodPoint), 1);
        EXPECT_EQ(opacity(s->siteMark), 0);
        EXPECT_EQ(s->cleanerTool->getLocalZOrder(), 10);
        EXPECT_TRUE(s->cleanerEnabled);
        EXPECT_EQ(s->cleanFinished, 0);

        wipe(1);
        EXPECT_EQ(opacity(s->spiritPatch), 0);
        EXPECT_EQ(opacity(s->bloodPoint), 0);
        EXPECT_FALSE(s->swabEnabled || s->injectionEnabled || s->cleanerEnabled);
        EXPECT_EQ(s->cleanFinished, 1);
        // The finishing move itself sends the cleaner home, before the finger has lifted.
        EXPECT_AT(s->cleanerTool, at(s, kCleanerHome.x, kCleanerHome.y));
        if (c.letGoAtOnce) up(s, kAside.x, kAside.y);
        // Runs 59 frames, and the one after the loop is the sixtieth, a full second after the
        // finish. In the second case the finger goes on moving all the while.
        for (int frame = 1; frame < 60; ++frame) {
            if (!c.letGoAtOnce) wipe(1);
            h->frames(1);
        }
        EXPECT_EQ(s->rewardPanel, nullptr);
        h->frames(1);
        ASSERT_NE(s->rewardPanel, nullptr);
        EXPECT_EQ(s->rewardPanel->getTextureFile(), "L5_rewards_02.png");
        // Two more seconds with the finger still moving: if a later move asked for the panel
        // again, a second panel and a second fanfare would turn up in this time.
        for (int frame = 0; frame < 120; ++frame) {
            if (!c.letGoAtOnce) wipe(1);
            h->frames(1);
        }
        EXPECT_EQ(countNamed(s, "rewardPanel"), 1);
        EXPECT_EQ(countEffects("Complete.wav", false), 1);
    }
}

TEST_P(Level5Second, WipeLoopPlaysFromTheFirstMoveUntilTheFingerLifts) {
    finishRub();
    giveInjection();
    for (int drag = 1; drag <= 2; ++drag) {
        SCOPED_TRACE(drag);
        down(s, kCleanerHome.x, kCleanerHome.y);
        EXPECT_EQ(s->cleanSoundPlaying, 0);
        wipe(1);
        // finishRub() has already started the same sound once, so the first wipe brings the count
        // to 2 and the second to 3.
        EXPECT_EQ(countEffects("Mask.mp3", true), 1 + drag);  // the rub's drag came first
        const unsigned id = s->cleanSoundId;
        wipe(100);
        up(s, kAside.x, kAside.y);
        EXPECT_EQ(countStops(id), 1);
        EXPECT_EQ(s->cleanSoundPlaying, 0);
        EXPECT_AT(s->cleanerTool, at(s, kCleanerHome.x, kCleanerHome.y));
        EXPECT_EQ(s->activeTool, 0);
    }
    // Each drag makes 1 + 100 moves, and the fade carries over from one drag to the next: 255 -
    // 202 = 53.
    EXPECT_EQ(opacity(s->spiritPatch), 255 - 202);
}

// Complete_Level plays its fanfare, stops the cry, and builds the panel only
// once the wipe is finished.
TEST_P(Level5Second, CompleteLevelStopsTheCryBeforeThePanel) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        restart();
        const unsigned cry = s->crySoundId;
        if (finished) {
            finishRub();
            giveInjection();
            down(s, kCleanerHome.x, kCleanerHome.y);
            wipe(255);
            up(s, kAside.x, kAside.y);
        }
        h->clearSounds();
        s->Complete_Level();
        const auto& events = h->audio()->events();
        // Guards the two reads below. Only the first two events are fixed, because the panel may
        // add sounds after them.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0].kind, engine::AudioEvent::Effect);
        EXPECT_EQ(events[0].file, "Complete.wav");
        EXPECT_EQ(events[1].kind, engine::AudioEvent::EffectStop);
        EXPECT_EQ(events[1].id, cry);
        EXPECT_EQ(s->crySoundPlaying, 0);
        EXPECT_EQ(s->rewardPanel != nullptr, finished);
    }
}

// A drag cut off by the popup's lock gets no touch up; leaving through the
// popup must not take its loop to the level map.
TEST_P(Level5Second, NoLoopIsLeftPlayingWhenThePopupLeavesMidDrag) {
    struct Case {
        const char* step;
        int stepsBefore;
        Vec2 home;
    };
    for (const Case& c : {Case{"rub", 0, kSwabHome}, Case{"wipe", 2, kCleanerHome}}) {
        SCOPED_TRACE(c.step);
        restart();
        if (c.stepsBefore >= 1) finishRub();
        if (c.stepsBefore >= 2) giveInjection();
        down(s, c.home.x, c.home.y);
        // rub() serves both cases: over the patch the swab counts every move, and the cleaner
        // works wherever it is.
        rub(5);
        // The cry and the loop of the held tool. Without this check the test could pass with no
        // tool loop ever started.
        ASSERT_EQ(h->audio()->activeLoops().size(), 2u);
        // The first finger stays down throughout, so the touch up that would normally stop the
        // tool's loop does not come.
        tapSecondFinger(48, 976);
        tapSecondFinger(312, 375);  // yes
        ASSERT_EQ(h->sceneName(), "Level_Screen");
        h->wait(1.1);
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

TEST_P(Level5Second, WithSoundOffNoLoopStarts) {
    fresh();
    // Set before the scene is created, as the cry would otherwise already be playing.
    MUSIC = 0;
    start();
    down(s, kSwabHome.x, kSwabHome.y);
    rub(5);
    up(s, kPatch.x, kPatch.y);
    // The sound comes back on only after the drag has ended, and neither the cry nor the rub's
    // loop may start late because of it.
    tap(s, 725, 976);
    ASSERT_EQ(MUSIC, 1);
    EXPECT_EQ(countEffects("babycry.mp3", true), 0);
    EXPECT_EQ(countEffects("Mask.mp3", true), 0);
    EXPECT_EQ(s->crySoundPlaying, 0);
}

INSTANTIATE_TEST_SUITE_P(Aspects, Level5Second, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
