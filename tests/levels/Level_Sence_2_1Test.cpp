// Level 2, second scene: the spirit swab, the cutter's sweep under its lock,
// the scissors and the lasting lock after the cut is held wide.
#include "LevelTestSupport.h"
#include "levels/level2/Level_Sence_2_1.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countLogs;
using level_tests::countNamed;
using level_tests::countStops;

namespace {

// Positions are design coordinates, the same numbers as in the rows of CreationLayout. The scene
// helpers such as down(s, ...) take them as they stand, while h->down() needs a point already
// converted with at().
constexpr Vec2 kSpiritHome{156, 208};
constexpr Vec2 kCutterHome{285, 212};
constexpr Vec2 kScissorsOneHome{425, 208};
constexpr Vec2 kScissorsTwoHome{574, 212};
// The shared centre of the mark, the spirit layer and both body cuts, so one point serves as the
// contact for all four tools.
constexpr Vec2 kLine{381, 558};
// Well clear of the line, 269 to the right and 342 up, so a tool dragged here makes no contact.
constexpr Vec2 kAway{650, 900};

class Level2Operation : public level_tests::RunningScene<Level_Sence_2_1> {
protected:
    bool hintsHidden() const {
        return !s->handDown->isVisible() && !s->handRight->isVisible() && !s->handLeft->isVisible();
    }
    // Repeats a move to one and the same point: a contact is counted per move event, not per
    // distance covered. No frames run in between, so timers stand still. The spirit must already
    // have been picked up with down().
    void swab(int n) {
        for (int i = 0; i < n; ++i) move(s, kLine.x, kLine.y);
    }
    // Uses 83 contacts because the 82nd still leaves the step open. The helpers that assert are
    // void since a failed ASSERT returns from its function, and that ends the helper, not the
    // calling test.
    void finishSwab() {
        down(s, kSpiritHome.x, kSpiritHome.y);
        swab(83);
        up(s, kLine.x, kLine.y);
        ASSERT_TRUE(s->cutterEnabled);
    }
    // The sweep starts 0.5 s after the contact and lasts 1 s, so 1.6 s covers both with 0.1 s to
    // spare. Needs finishSwab() first, or the cutter cannot be picked up.
    void finishCut() {
        dragOnce(s, kCutterHome, kLine);
        h->wait(1.6);
        ASSERT_TRUE(s->scissorsOneEnabled);
    }
    // Returns before the spread, which comes 1 s after the second contact, so a caller that wants
    // the cut held wide has to run 60 frames more.
    void placeBothScissors() {
        dragOnce(s, kScissorsOneHome, kLine);
        dragOnce(s, kScissorsTwoHome, kLine);
        ASSERT_FALSE(s->scissorsTwoEnabled);
    }
};

TEST_P(Level2Operation, CreationLayout) {
    using level_tests::kVisibleCentre;
    using level_tests::LayoutScale;
    // Builds the scene by hand after fresh(), so that the checks see it as created, before a touch
    // or a finished step has changed anything.
    fresh();
    h->run(Level_Sence_2_1::scene());
    s = h->layer<Level_Sence_2_1>();
    level_tests::expectLayout(s,
                              {
                                  {"background", "L2_bg_02.png", kVisibleCentre},
                                  {"cutMark", "L2_02_mark_02.png", {381, 558}, 5},
                                  {"spiritLayer", "L2_02_spirit_01.png", {381, 558}, 5, true, LayoutScale::Layout, 0},
                                  {"bodyCutOne", "L2_02_body_cut_01.png", {381, 558}, 5, false},
                                  {"bodyCutTwo", "L2_02_body_cut_02.png", {381, 558}, 5, false},
                                  {"toolTray", "L1_01_pnl.png", {384, 148}, 5},
                                  {"spiritTool", "L1_02_spirit_stick_desk.png", {156, 208}, 5},
                                  {"cutterTool", "L1_02_cutter_desk.png", {285, 212}, 5},
                                  {"scissorsOneTool", "L1_02_Scissors_01_desk.png", {425, 208}, 5},
                                  {"scissorsOne", "L1_02_Scissors_01.png", {256, 576}, 10, false},
                                  {"scissorsTwoTool", "L1_02_Scissors_02_desk.png", {574, 212}, 5},
                                  {"scissorsTwo", "L1_02_Scissors_02.png", {505, 576}, 10, false},
                                  {"mapCopy", "map.png", {48, 976}},
                                  {"handDown", "hand_down.png", {170, 320}, 100},
                                  {"handRight", "hand_Right.png", {185, 971}, 100, false},
                                  {"handLeft", "hand_Left.png", {185, 971}, 100, false},
                                  {"soundButton", "son.png", {725, 976}, 50},
                                  {"mapItem", "map.png", {48, 976}},
                              });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // The left hand is looked at for running actions because it stands still, and it must not pick
    // up a movement at creation.
    EXPECT_EQ(s->handLeft->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->spiritEnabled);
    EXPECT_FALSE(s->cutterEnabled || s->scissorsOneEnabled || s->scissorsTwoEnabled);
    EXPECT_EQ(s->maskSoundPlaying, 0);
}

// Opacity rises by 3 with each contact: 41 contacts give 123 and 82 give 246. The 83rd does not
// stop at 249 but sets 255 and hands the step over to the cutter.
TEST_P(Level2Operation, SwabNeeds82ContactMovesAndThe83rdFinishes) {
    down(s, kSpiritHome.x, kSpiritHome.y);
    EXPECT_EQ(s->activeTool, 1);
    EXPECT_EQ(s->spiritTool->getLocalZOrder(), 10);
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 321, 557));
    EXPECT_FALSE(s->handDown->isVisible());

    swab(1);
    EXPECT_TRUE(hintsHidden());  // contact hides every hint
    // With the single contact before it this makes 41, so the expected opacity is 41 * 3 = 123.
    // Lifting the finger sends the stick home but keeps the count.
    swab(40);
    up(s, kLine.x, kLine.y);
    EXPECT_EQ(s->spiritLayer->getOpacity(), 123);
    EXPECT_AT(s->spiritTool, at(s, kSpiritHome.x, kSpiritHome.y));
    // The next drag goes on from there.
    down(s, kSpiritHome.x, kSpiritHome.y);
    swab(41);
    EXPECT_EQ(s->spiritLayer->getOpacity(), 246);
    EXPECT_TRUE(s->spiritEnabled);
    // The 83rd contact, made within the same drag, closes the step at once; no touch up is needed
    // for the cutter to be enabled.
    swab(1);
    EXPECT_EQ(s->spiritLayer->getOpacity(), 255);
    EXPECT_FALSE(s->spiritEnabled || s->scissorsOneEnabled || s->scissorsTwoEnabled);
    EXPECT_TRUE(s->cutterEnabled);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 305, 315));
    EXPECT_FALSE(s->handRight->isVisible());
    // Finished again by each further contact, with the same result.
    swab(1);
    EXPECT_EQ(s->spiritLayer->getOpacity(), 255);
    EXPECT_TRUE(s->cutterEnabled);
    EXPECT_TRUE(s->handDown->isVisible());
}

// The flag keeps the many contacts of one drag from starting the loop again, and touch up clears
// it, so the next drag starts a loop of its own.
TEST_P(Level2Operation, SwabSoundLoopsOncePerDragAndStopsOnTouchUp) {
    down(s, kSpiritHome.x, kSpiritHome.y);
    // A drag that never meets the line starts no sound; the loop belongs to the contact, not to
    // picking the tool up.
    move(s, kAway.x, kAway.y);
    up(s, kAway.x, kAway.y);
    EXPECT_EQ(countEffects("Mask.mp3", true), 0);

    for (int drag = 1; drag <= 2; ++drag) {
        down(s, kSpiritHome.x, kSpiritHome.y);
        swab(5);
        EXPECT_EQ(countEffects("Mask.mp3", true), drag);
        EXPECT_EQ(s->maskSoundPlaying, 1);
        // Taken before the touch up, so that the stop can be matched to the very loop this drag
        // started.
        const unsigned id = s->maskSoundId;
        up(s, kAway.x, kAway.y);
        EXPECT_EQ(s->maskSoundPlaying, 0);
        EXPECT_EQ(countStops(id), 1);
    }
    EXPECT_TRUE(h->audio()->activeLoops().empty());

    // With the sound off the loop never starts and its flag stays 0.
    tap(s, 725, 976);
    ASSERT_EQ(MUSIC, 0);
    down(s, kSpiritHome.x, kSpiritHome.y);
    swab(5);
    EXPECT_EQ(s->maskSoundPlaying, 0);
    // Still the two starts from the loop above; the silent drag has added none.
    EXPECT_EQ(countEffects("Mask.mp3", true), 2);
    up(s, kAway.x, kAway.y);
}

TEST_P(Level2Operation, LeavingDuringTheSwabStopsItsLoop) {
    down(s, kSpiritHome.x, kSpiritHome.y);
    swab(5);
    const unsigned id = s->maskSoundId;
    // A second finger opens the popup, whose lock swallows the swab's touch
    // up; yes leaves the scene.
    const Vec2 map = at(s, 48, 976);
    h->down(map.x, map.y, 1);
    h->up(map.x, map.y, 1);
    up(s, kLine.x, kLine.y);
    // The flag is still 1, which shows that the touch up never reached the scene. The one stop
    // counted below therefore comes from leaving the scene.
    EXPECT_EQ(s->maskSoundPlaying, 1);
    tap(s, 312, 375);
    h->wait(1.1);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
    EXPECT_EQ(countStops(id), 1);
    EXPECT_TRUE(h->audio()->activeLoops().empty());
}

// Each contact puts the sweep off by another 30 frames. Once it starts, touches stay locked for
// its 60 frames, and its end puts the cutter back and enables the first scissors.
TEST_P(Level2Operation, SweepStartsHalfASecondAfterTheLastContactAndLocksTouches) {
    finishSwab();
    down(s, kCutterHome.x, kCutterHome.y);
    EXPECT_EQ(s->activeTool, 2);
    EXPECT_AT(s->handRight, at(s, 321, 703));
    EXPECT_TRUE(s->handRight->isVisible());
    // Runs for 40 frames, longer than the delay of 30, so a sweep timed from the first contact
    // would already have started in here.
    for (int i = 0; i < 40; ++i) {
        move(s, kLine.x, kLine.y);
        h->frames(1);
    }
    EXPECT_TRUE(hintsHidden());
    // The last contact was one frame ago; the sweep comes on the 30th frame after it.
    h->frames(28);
    EXPECT_EQ(s->cutterSweep, nullptr);
    h->frames(1);
    ASSERT_NE(s->cutterSweep, nullptr);
    EXPECT_EQ(s->cutterSweep->getLocalZOrder(), 5);
    EXPECT_AT(s->cutterSweep, at(s, 350, 630));
    EXPECT_FLOAT_EQ(s->cutterSweep->getScaleX(), s->layoutScale.x);
    EXPECT_FALSE(s->cutterTool->isVisible());

    // Locked: the held touch gets no more moves or ups, a new touch nothing.
    const int logsBefore = countLogs(h->logs, "X==>");
    move(s, kAway.x, kAway.y);
    up(s, kAway.x, kAway.y);
    EXPECT_AT(s->cutterTool, at(s, kLine.x, kLine.y));
    EXPECT_EQ(countLogs(h->logs, "X==>"), logsBefore);
    EXPECT_FALSE(hearsTouches(s));

    h->frames(30);
    // Compared without at(), so 500 is in scene units, and the tolerance of 5 has to cover every
    // aspect.
    EXPECT_NEAR(s->cutterSweep->getPositionY(), 500, 5);  // half way down the line
    h->frames(29);
    EXPECT_FALSE(s->scissorsOneEnabled);
    // Counted one frame before the end, so the difference of 1 can come only from the burst set
    // off by the sweep's last frame.
    const int starsBefore = stars();
    h->frames(1);
    EXPECT_TRUE(s->scissorsOneEnabled);
    EXPECT_FALSE(s->spiritEnabled || s->cutterEnabled || s->scissorsTwoEnabled);
    EXPECT_TRUE(s->cutterTool->isVisible());
    EXPECT_AT(s->cutterTool, at(s, kCutterHome.x, kCutterHome.y));
    EXPECT_FALSE(s->cutterSweep->isVisible());
    EXPECT_AT(s->cutterSweep, Vec2(10000, 10000));  // scene units
    EXPECT_EQ(s->cutterSweep->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_TRUE(s->bodyCutOne->isVisible());
    EXPECT_FALSE(s->cutMark->isVisible());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {383, 563});
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 439, 315));
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_TRUE(hearsTouches(s));
    // The 40 contacts led to a single sweep sprite, which stays a child of the scene, hidden and
    // far out of view, after its run.
    EXPECT_EQ(countNamed(s, "cutterSweep"), 1);
}

// Touch up sends the cutter home and clears activeTool but leaves the pending sweep alone, so the
// cut is made 30 frames after the contact with no finger on the screen.
TEST_P(Level2Operation, ACutterLetGoAtOnceStillSweeps) {
    finishSwab();
    dragOnce(s, kCutterHome, kLine);
    EXPECT_AT(s->cutterTool, at(s, kCutterHome.x, kCutterHome.y));
    EXPECT_EQ(s->activeTool, 0);
    h->frames(30);
    ASSERT_NE(s->cutterSweep, nullptr);
    EXPECT_FALSE(s->cutterTool->isVisible());  // hidden at home
    h->frames(60);
    EXPECT_TRUE(s->cutterTool->isVisible());
    EXPECT_TRUE(s->scissorsOneEnabled);
}

// The popup shares the sweep's lock: closing it does not free the tools in
// the middle of the sweep, and the sweep's end does not free them under the
// open popup.
TEST_P(Level2Operation, PopupDuringTheSweepKeepsTheToolsLocked) {
    finishSwab();
    dragOnce(s, kCutterHome, kLine);
    h->frames(30);
    ASSERT_NE(s->cutterSweep, nullptr);
    tap(s, 48, 976);
    tap(s, 450, 375);  // no
    EXPECT_FALSE(hearsTouches(s));
    // One second covers the 60 frames of the sweep, which then frees the tools itself, the popup
    // being closed by now.
    h->wait(1);
    ASSERT_TRUE(s->scissorsOneEnabled);
    EXPECT_TRUE(hearsTouches(s));

    // The other order: the popup is still open when the sweep ends. The step advances underneath,
    // but the scissors can be picked up only after the no button.
    restart();
    finishSwab();
    dragOnce(s, kCutterHome, kLine);
    h->frames(30);
    tap(s, 48, 976);
    h->wait(1);
    ASSERT_TRUE(s->scissorsOneEnabled);
    down(s, kScissorsOneHome.x, kScissorsOneHome.y);
    EXPECT_EQ(s->activeTool, 0);
    up(s, kScissorsOneHome.x, kScissorsOneHome.y);
    tap(s, 450, 375);
    down(s, kScissorsOneHome.x, kScissorsOneHome.y);
    EXPECT_EQ(s->activeTool, 3);
}

// The first scissors take their place at the contact itself, without a timer, and enable the
// second. The second pair also appears at once, but the spread waits for 1 s without contact.
TEST_P(Level2Operation, ScissorsAtTheCutThenHeldWideASecondLater) {
    finishSwab();
    finishCut();
    down(s, kScissorsOneHome.x, kScissorsOneHome.y);
    EXPECT_AT(s->handRight, at(s, 290, 557));
    EXPECT_TRUE(s->handRight->isVisible());
    move(s, kLine.x, kLine.y);  // the hidden line keeps its box
    EXPECT_TRUE(s->scissorsOne->isVisible());
    EXPECT_FALSE(s->scissorsOneTool->isVisible());
    EXPECT_TRUE(s->scissorsTwoEnabled);
    EXPECT_FALSE(s->scissorsOneEnabled);
    EXPECT_HINT_AT(s->handDown, at(s, 583, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());
    up(s, kLine.x, kLine.y);
    EXPECT_AT(s->scissorsOneTool, at(s, kScissorsOneHome.x, kScissorsOneHome.y));
    // The desk tool goes back to its home yet stays hidden, because the scissors are now shown at
    // the cut.
    EXPECT_FALSE(s->scissorsOneTool->isVisible());

    down(s, kScissorsTwoHome.x, kScissorsTwoHome.y);
    EXPECT_EQ(s->activeTool, 4);
    EXPECT_TRUE(s->handLeft->isVisible());
    EXPECT_AT(s->handLeft, at(s, 464, 557));
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
    // Contacts on every frame postpone the spread: it comes 1 s after the last.
    for (int i = 0; i < 20; ++i) {
        move(s, kLine.x, kLine.y);
        h->frames(1);
    }
    EXPECT_TRUE(s->scissorsTwo->isVisible());
    EXPECT_FALSE(s->scissorsTwoTool->isVisible());
    EXPECT_FALSE(s->spiritEnabled || s->cutterEnabled || s->scissorsOneEnabled || s->scissorsTwoEnabled);
    EXPECT_TRUE(hintsHidden());
    up(s, kLine.x, kLine.y);
    // One frame has already passed since the last contact, so 58 more make 59, and the spread is
    // due on the next, the 60th.
    h->frames(58);
    EXPECT_FALSE(s->bodyCutTwo->isVisible());
    const int starsBefore = stars();  // the sweep's burst has gone by now
    h->frames(1);
    EXPECT_TRUE(s->bodyCutTwo->isVisible());
    EXPECT_FALSE(s->bodyCutOne->isVisible());
    // The two pairs move apart, from x 256 and 505 to 240 and 520, which widens the gap between
    // them from 249 to 280.
    EXPECT_AT(s->scissorsOne, at(s, 240, 576));
    EXPECT_AT(s->scissorsTwo, at(s, 520, 576));
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {395, 535});
    EXPECT_TRUE(hintsHidden());
}

// The spread takes a hold on the touches that is not given back, neither by the popup's no button
// nor when the panel appears.
TEST_P(Level2Operation, NoTouchesAfterTheCutIsHeldWideAndAFourPointPanel) {
    finishSwab();
    finishCut();
    placeBothScissors();
    h->frames(60);
    ASSERT_TRUE(s->bodyCutTwo->isVisible());
    EXPECT_FALSE(hearsTouches(s));
    // The popup works and its no button keeps the scene's own hold.
    tap(s, 48, 976);
    EXPECT_TRUE(s->isPopupOpen());
    tap(s, 450, 375);
    EXPECT_FALSE(s->isPopupOpen());
    EXPECT_FALSE(hearsTouches(s));

    // The panel is due 120 frames, or 2 s, after the spread: 119 here and the last one below.
    h->frames(119);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L2_02_bg.png");
    h->wait(3);
    EXPECT_FLOAT_EQ(s->barFill->getScaleX(), s->layoutScale.x * 1.0f);
    // Index 4 is the fifth marker; its scale of 0 keeps it out of sight, in line with a panel of
    // four points.
    EXPECT_FLOAT_EQ(s->pointMarkers[4]->getScaleX(), 0);
    EXPECT_FALSE(hearsTouches(s));
    EXPECT_EQ(countNamed(s, "rewardPanel"), 1);
}

// A refused pick-up leaves activeTool at 0, so the moves over the line that follow carry nothing,
// swab nothing and leave the first hint standing.
TEST_P(Level2Operation, ToolsOfLaterStepsCannotBePickedUp) {
    const Vec2 homes[] = {kCutterHome, kScissorsOneHome, kScissorsTwoHome};
    for (const Vec2& home : homes) {
        down(s, home.x, home.y);
        EXPECT_EQ(s->activeTool, 0);
        move(s, kLine.x, kLine.y);
        up(s, kLine.x, kLine.y);
    }
    EXPECT_AT(s->cutterTool, at(s, kCutterHome.x, kCutterHome.y));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 170, 320));
    EXPECT_EQ(s->spiritLayer->getOpacity(), 0);
}

// Runs the whole suite once per aspect, which is why expected positions go through at() and scales
// through layoutScale.
INSTANTIATE_TEST_SUITE_P(Aspects, Level2Operation, ::testing::ValuesIn(level_tests::aspects()),
                         level_tests::aspectName);

}  // namespace
