// Level 1, second scene: swab, the cutter on its timers, the scissors, the scanner.
#include "LevelTestSupport.h"
#include "levels/level1/Level_Scene_1_1.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countNamed;
using level_tests::countPictures;
using level_tests::countStops;

namespace {

// Tray positions in layout coordinates, as checked in CreationLayout. kLine is where the cut line,
// the coat and both body cuts lie, and all five tools are brought to it.
constexpr Vec2 kSwabHome{156, 208};
constexpr Vec2 kCutterHome{249, 214};
constexpr Vec2 kScissors1Home{365, 213};
constexpr Vec2 kScissors2Home{465, 212};
constexpr Vec2 kScannerHome{586, 219};
constexpr Vec2 kLine{381, 558};

// The steps form a chain: swab, cutter, two scissors, scanner. The finish helpers must run in that
// order because each step enables the next. The cut and the spread of the scissors run on timers,
// so some state changes only after frames have passed.
class Level1Operation : public level_tests::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        h->run(Level_Scene_1_1::scene());
        s = h->layer<Level_Scene_1_1>();
        ASSERT_NE(s, nullptr);
        h->frames(1);
    }
    void wipe(int n) {
        for (int i = 0; i < n; ++i) move(s, kLine.x, kLine.y);
    }
    void finishSwab() {
        down(s, kSwabHome.x, kSwabHome.y);
        // 82 contacts raise the coat's opacity by 3 each to 246, and the 83rd completes it.
        wipe(83);
        up(s, kLine.x, kLine.y);
        ASSERT_TRUE(s->cutterEnabled);
    }
    void finishCut() {
        down(s, kCutterHome.x, kCutterHome.y);
        move(s, kLine.x, kLine.y);
        up(s, kLine.x, kLine.y);
        // The cut begins 0.5 s after the last contact and ends 1 s later, so 1.6 s covers both. It
        // does not matter that the cutter has been let go.
        h->wait(1.6);
        ASSERT_TRUE(s->scissors1Enabled);
    }
    // The second pair can be picked only after the first is placed. The helper returns before the
    // spread, which comes a second after the last contact, so callers that need it must wait.
    void placeScissors() {
        down(s, kScissors1Home.x, kScissors1Home.y);
        move(s, kLine.x, kLine.y);
        up(s, kLine.x, kLine.y);
        down(s, kScissors2Home.x, kScissors2Home.y);
        move(s, kLine.x, kLine.y);
        up(s, kLine.x, kLine.y);
        ASSERT_TRUE(s->scannerEnabled);
    }

    Level_Scene_1_1* s = nullptr;
};

TEST_P(Level1Operation, CreationLayout) {
    using level_tests::kVisibleCentre;
    // A new scene is needed because SetUp has already run one frame.
    fresh();
    h->run(Level_Scene_1_1::scene());
    s = h->layer<Level_Scene_1_1>();
    // Every row of the layout table, checked before the first frame moves anything.
    level_tests::expectLayout(
        s, {
               {"background", "L1_bg_02.png", kVisibleCentre},
               {"cutLine", "L1_line.png", {381, 558}, 5},
               {"spiritCoat", "L1_02_spirit_01.png", {381, 558}, 5, true, level_tests::LayoutScale::Layout, 0},
               {"bodyCut1", "L1_02_body_cut_01.png", {381, 558}, 5, false},
               {"bodyCut2", "L1_02_body_cut_02.png", {381, 558}, 5, false},
               {"toolTray", "L1_01_pnl.png", {384, 148}, 5},
               {"swabTool", "L1_02_spirit_stick_desk.png", {156, 208}, 5},
               {"cutterTool", "L1_02_cutter_desk.png", {249, 214}, 5},
               {"scissorsTool1", "L1_02_Scissors_01_desk.png", {365, 213}, 5},
               {"scissorsPlaced1", "L1_02_Scissors_01.png", {256, 576}, 10, false},
               {"scissorsTool2", "L1_02_Scissors_02_desk.png", {465, 212}, 5},
               {"scissorsPlaced2", "L1_02_Scissors_02.png", {505, 576}, 10, false},
               {"scannerTool", "L1_02_scanner_desk.png", {586, 219}, 5},
               {"scannerPlaced", "L1_02_scanner_desk.png", {380, 561}, 8, false},
               {"mapCopy", "map.png", {48, 976}},
               {"handDown", "hand_down.png", {170, 320}, 100},
               {"handRight", "hand_Right.png", {185, 971}, 100, false},
               {"handLeft", "hand_Left.png", {185, 971}, 100, false},
               {"soundButton", "son.png", {725, 976}, 50},
               {"mapItem", "map.png", {48, 976}},
           });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // Creation order decides the drawing order among equal z; mapCopy lies
    // under the map button.
    const std::vector<std::string> order = {"background",    "cutLine",         "spiritCoat",    "bodyCut1",
                                            "bodyCut2",      "toolTray",        "swabTool",      "cutterTool",
                                            "scissorsTool1", "scissorsPlaced1", "scissorsTool2", "scissorsPlaced2",
                                            "scannerTool",   "scannerPlaced",   "mapCopy",       "handDown",
                                            "handRight",     "handLeft",        "soundButton",   "mapMenu"};
    EXPECT_EQ(level_tests::childNames(s), order);
    EXPECT_EQ(s->mapCopy->getLocalZOrder(), 0);
    // The coat is visible from the start but fully transparent; its opacity is the swab's progress
    // counter.
    EXPECT_EQ(s->spiritCoat->getOpacity(), 0);
    EXPECT_EQ(s->handLeft->getNumberOfRunningActions(), 0u);
}

TEST_P(Level1Operation, SwabNeeds82ContactMovesAndThe83rdFinishes) {
    down(s, kSwabHome.x, kSwabHome.y);
    EXPECT_AT(s->handRight, at(s, 319, 560));
    EXPECT_TRUE(s->handRight->isVisible());
    wipe(82);
    EXPECT_EQ(s->spiritCoat->getOpacity(), 246);
    EXPECT_FALSE(s->cutterEnabled);
    EXPECT_TRUE(s->handRight->isVisible());  // the hints stay while wiping
    wipe(1);
    // One more step of 3 would give 249, so the last move sets full opacity outright as it ends
    // the step.
    EXPECT_EQ(s->spiritCoat->getOpacity(), 255);
    EXPECT_TRUE(s->cutterEnabled);
    EXPECT_FALSE(s->swabEnabled);
    EXPECT_HINT_AT(s->handDown, at(s, 275, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());
}

TEST_P(Level1Operation, SwabLoopOncePerDragStoppedOnTouchUp) {
    for (int drag = 1; drag <= 2; ++drag) {
        down(s, kSwabHome.x, kSwabHome.y);
        wipe(10);
        EXPECT_EQ(countEffects("Mask.mp3", true), drag);
        const unsigned id = s->maskSoundId;
        // The release is away from the line, which shows that the loop stops wherever the finger
        // lifts.
        up(s, 700, 900);
        EXPECT_EQ(countStops(id), 1);
        EXPECT_EQ(s->maskSoundPlaying, 0);
    }
    // Two drags of ten contacts give 20 * 3 = 60: progress carries over from one drag to the next.
    EXPECT_EQ(s->spiritCoat->getOpacity(), 60);
}

TEST_P(Level1Operation, CutStartsHalfASecondAfterTheLastContact) {
    finishSwab();
    down(s, kCutterHome.x, kCutterHome.y);
    EXPECT_AT(s->handRight, at(s, 319, 665));
    // Contacts on every frame postpone the cut.
    for (int i = 0; i < 60; ++i) {
        // Each contact restarts the half-second wait. Sixty frames in a row are twice that wait,
        // so a timer that was not restarted would have fired in the loop.
        move(s, kLine.x, kLine.y);
        h->frames(1);
    }
    // The last contact was one frame ago; the cut comes on the 30th frame after it.
    EXPECT_EQ(s->cutterStroke, nullptr);
    // One frame has already passed since the last contact: 1 + 28 = 29 frames show no stroke yet,
    // and the next makes 30, or 0.5 s.
    h->frames(28);
    EXPECT_EQ(s->cutterStroke, nullptr);
    h->frames(1);
    ASSERT_NE(s->cutterStroke, nullptr);
    EXPECT_FALSE(s->cutterTool->isVisible());
    EXPECT_EQ(s->cutterStroke->getLocalZOrder(), 5);
    EXPECT_AT(s->cutterStroke, at(s, 350, 630));
    // The step stays enabled while the stroke runs; it ends with the stroke and not at its start.
    EXPECT_TRUE(s->cutterEnabled);

    // Further contacts of the held cutter start no second cut.
    for (int i = 0; i < 40; ++i) {
        move(s, kLine.x, kLine.y);
        h->frames(1);
    }
    // The 40 frames above and this second outlast the one-second stroke and leave room for a
    // second cut to show itself.
    h->wait(1);
    EXPECT_EQ(countNamed(s, "cutterStroke"), 1);
    EXPECT_TRUE(s->scissors1Enabled);
}

TEST_P(Level1Operation, CutLiftedEarlyStillRunsAndEndsTheStep) {
    finishSwab();
    level_tests::BurstWatch bursts(s);
    down(s, kCutterHome.x, kCutterHome.y);
    move(s, kLine.x, kLine.y);
    // Lifting before the 30 frames are up sends the tool home but does not cancel the pending cut.
    up(s, kLine.x, kLine.y);
    EXPECT_AT(s->cutterTool, at(s, kCutterHome.x, kCutterHome.y));
    EXPECT_EQ(s->activeTool, 0);
    // Takes note of the bursts present now, before frames run and might remove them.
    bursts.look();
    bursts.frames(*h, 30);
    ASSERT_NE(s->cutterStroke, nullptr);
    // The timer hides the tool even though it is already back on the tray; it is shown again when
    // the stroke ends.
    EXPECT_FALSE(s->cutterTool->isVisible());
    EXPECT_AT(s->cutterTool, at(s, kCutterHome.x, kCutterHome.y));
    bursts.frames(*h, 30);
    // Half way down its slide.
    EXPECT_NEAR(s->cutterStroke->getPositionY(), 500, 5);
    // With the 60 frames before, this makes 89. The step ends on frame 90: 30 of waiting and 60 of
    // stroke.
    bursts.frames(*h, 29);
    EXPECT_FALSE(s->scissors1Enabled);
    bursts.frames(*h, 1);
    EXPECT_TRUE(s->scissors1Enabled);
    EXPECT_FALSE(s->cutterEnabled);
    EXPECT_TRUE(s->cutterTool->isVisible());
    EXPECT_FALSE(s->cutterStroke->isVisible());
    // The finished stroke is hidden, stopped and parked far off the screen, but the node itself
    // stays reachable through cutterStroke.
    EXPECT_FLOAT_EQ(s->cutterStroke->getPositionX(), 10000);
    EXPECT_EQ(s->cutterStroke->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->bodyCut1->isVisible());
    EXPECT_FALSE(s->cutLine->isVisible());
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {383, 563});
    EXPECT_HINT_AT(s->handDown, at(s, 381, 315));
}

TEST_P(Level1Operation, ScissorsAndTheSpreadOneSecondAfterStepFour) {
    finishSwab();
    finishCut();
    down(s, kScissors1Home.x, kScissors1Home.y);
    EXPECT_AT(s->handRight, at(s, 320, 545));
    move(s, kLine.x, kLine.y);  // the hidden line is still the target
    EXPECT_TRUE(s->scissorsPlaced1->isVisible());
    EXPECT_FALSE(s->scissorsTool1->isVisible());
    EXPECT_TRUE(s->scissors2Enabled);
    EXPECT_HINT_AT(s->handDown, at(s, 478, 325));
    up(s, kLine.x, kLine.y);
    EXPECT_AT(s->scissorsTool1, at(s, kScissors1Home.x, kScissors1Home.y));
    // The tool returns to its place on the tray but stays hidden, since the placed sprite now
    // stands in for it.
    EXPECT_FALSE(s->scissorsTool1->isVisible());

    down(s, kScissors2Home.x, kScissors2Home.y);
    EXPECT_TRUE(s->handLeft->isVisible());
    EXPECT_AT(s->handLeft, at(s, 431, 555));
    move(s, kLine.x, kLine.y);
    EXPECT_TRUE(s->scissorsPlaced2->isVisible());
    EXPECT_FALSE(s->handLeft->isVisible());
    EXPECT_TRUE(s->scannerEnabled);  // enabled a second before its hint
    up(s, kLine.x, kLine.y);
    // The spread is timed from the contact, and no frame has run since. So 59 frames show nothing
    // and the 60th, at 1 s, opens the cut.
    h->frames(59);
    EXPECT_FALSE(s->bodyCut2->isVisible());
    h->frames(1);
    EXPECT_TRUE(s->bodyCut2->isVisible());
    EXPECT_FALSE(s->bodyCut1->isVisible());
    // The placed pairs move apart with the wider cut: the left one from x 256 to 240, the right
    // one from 505 to 520.
    EXPECT_AT(s->scissorsPlaced1, at(s, 240, 576));
    EXPECT_AT(s->scissorsPlaced2, at(s, 520, 576));
    EXPECT_HINT_AT(s->handDown, at(s, 589, 325));
    EXPECT_TRUE(s->handDown->isVisible());
}

TEST_P(Level1Operation, ScannerActsOnceAndBuildsASinglePanel) {
    finishSwab();
    finishCut();
    placeScissors();
    // Lets the spread finish first, so that its hint and picture change do not fall into the
    // scanner's part.
    h->wait(1.1);
    h->clearSounds();
    level_tests::BurstWatch bursts(s);
    down(s, kScannerHome.x, kScannerHome.y);
    EXPECT_HINT_AT(s->handDown, at(s, 380, 653));
    move(s, kLine.x, kLine.y);
    bursts.look();
    EXPECT_TRUE(s->scannerPlaced->isVisible());
    EXPECT_FALSE(s->scannerTool->isVisible());
    EXPECT_FALSE(s->handDown->isVisible());
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {383, 563});
    // Here Mask.mp3 is a single play and not the loop that the swab uses, hence false.
    EXPECT_EQ(countEffects("Mask.mp3", false), 1);
    // The scanner still counts as held after its contact, so the moves below reach the line with
    // it in hand and would repeat the action if nothing barred it.
    EXPECT_EQ(s->activeTool, 5);
    // Keep moving over the line through and past the panel's timer.
    for (int i = 0; i < 200; ++i) {
        move(s, kLine.x, kLine.y);
        bursts.look();
        bursts.frames(*h, 1);
    }
    up(s, kLine.x, kLine.y);
    // Three more seconds outlast a 2 s panel timer started by even the last of those moves, so a
    // second panel would be seen.
    bursts.frames(*h, 180);
    EXPECT_EQ(bursts.made(), 1);
    EXPECT_EQ(countEffects("Mask.mp3", false), 1);
    EXPECT_EQ(countNamed(s, "rewardPanel"), 1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L1_rewards_02.png");
}

TEST_P(Level1Operation, PanelComesTwoSecondsAfterTheScannerContact) {
    finishSwab();
    finishCut();
    placeScissors();
    // There is no wait after placeScissors: the scanner works from the contact of the second pair,
    // before the spread has happened.
    down(s, kScannerHome.x, kScannerHome.y);
    move(s, kLine.x, kLine.y);
    up(s, kLine.x, kLine.y);
    // The 120 frames count from the contact, not from the touch up, though no frame lies between
    // the two here.
    h->frames(119);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    EXPECT_NE(s->rewardPanel, nullptr);
}

// Repeats the suite for each screen shape from aspects(), with test names made by aspectName.
INSTANTIATE_TEST_SUITE_P(Aspects, Level1Operation, ::testing::ValuesIn(level_tests::aspects()),
                         level_tests::aspectName);

}  // namespace
