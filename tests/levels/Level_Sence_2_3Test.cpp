// Level 2, fourth scene: the four stitches in order under their locks, the
// bandage that stays where it is let go, the lasting lock and the panel.
#include "LevelTestSupport.h"
#include "levels/level2/Level_Sence_2_3.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countNamed;

namespace {

// Drives the scene with touches at design points and counts frames to pin down when each step
// starts and ends. The helpers bring the scene to a later state in the order it demands: stitch
// closes one spot, stitchAll closes four and thereby enables the bandage, and layBandage then puts
// it on and leaves the scene locked. Tests start from one of these states and check tools, hints,
// pictures and the touch lock. Expected places are written in design units and pass through at(),
// so the same numbers serve each screen shape.
constexpr Vec2 kSoiHome{483, 212};
constexpr Vec2 kPatiHome{610, 212};
constexpr Vec2 kRing{378, 683};
constexpr Vec2 kAway{650, 900};
// The same places as stitchSpot1 to stitchSpot4 in the layout, indexed from 0 while the helpers
// count stitches from 1. The uppermost spot comes first, as y grows upwards.
constexpr Vec2 kSpot[4] = {{381, 623}, {381, 578}, {381, 535}, {381, 489}};

class Level2Stitches : public level_tests::RunningScene<Level_Sence_2_3> {
protected:
    // One stitch: 12 frames to its show member, 60 more to its hide member.
    void stitch(int n) {
        dragOnce(s, kSoiHome, kSpot[n - 1]);
        h->frames(72);
        // The count runs 1, 2, 3 and falls back to 0 with the fourth stitch. Zero therefore means
        // both nothing done and all done; patiEnabled tells the two apart.
        ASSERT_EQ(s->stitchCount, n < 4 ? n : 0);
    }
    void stitchAll() {
        for (int n = 1; n <= 4; ++n) stitch(n);
        ASSERT_TRUE(s->patiEnabled);
    }
    // Needs stitchAll first, since the bandage tool is disabled until then. The 72 frames are 12
    // from the contact to the sweep and 60 for the sweep, so this returns on the frame that shows
    // the laid bandage. No touch up is sent, and the scene is still locked.
    void layBandage() {
        down(s, kPatiHome.x, kPatiHome.y);
        move(s, kRing.x, kRing.y);
        h->frames(72);
        ASSERT_TRUE(s->bandageLaid->isVisible());
    }
    engine::Sprite* wound(int k) const {
        engine::Sprite* all[] = {s->woundOne, s->woundTwo, s->woundThree, s->woundFour, s->woundFive};
        return all[k - 1];
    }
    // A needle's pointer is null until its stitch begins, so the array is filled anew on each
    // call; one filled at set-up would hold stale nulls.
    engine::Sprite* needle(int n) const {
        engine::Sprite* all[] = {s->stitchNeedle1, s->stitchNeedle2, s->stitchNeedle3, s->stitchNeedle4};
        return all[n - 1];
    }
    engine::Sprite* spot(int n) const {
        engine::Sprite* all[] = {s->stitchSpot1, s->stitchSpot2, s->stitchSpot3, s->stitchSpot4};
        return all[n - 1];
    }
    // Only wound picture k is shown.
    bool onlyWound(int k) const {
        // Compares each picture with the wanted state, so it fails both when picture k is hidden
        // and when another one shows as well.
        for (int i = 1; i <= 5; ++i)
            if (wound(i)->isVisible() != (i == k)) return false;
        return true;
    }
};

TEST_P(Level2Stitches, CreationLayout) {
    using level_tests::kVisibleCentre;
    fresh();
    h->run(Level_Sence_2_3::scene());
    // The scene was run anew, so s has to be fetched again to point at the new layer.
    s = h->layer<Level_Sence_2_3>();
    // Each row gives name, picture and design position, then the z order, then false where the
    // sprite starts hidden.
    level_tests::expectLayout(s, {
                                     {"background", "L2_bg_02.png", kVisibleCentre},
                                     {"woundOne", "L1_04_body_cut_01.png", {381, 558}, 5},
                                     {"woundTwo", "L1_04_body_cut_02.png", {381, 558}, 5, false},
                                     {"woundThree", "L1_04_body_cut_03.png", {381, 558}, 5, false},
                                     {"woundFour", "L1_04_body_cut_04.png", {381, 558}, 5, false},
                                     {"woundFive", "L1_04_body_cut_05.png", {381, 558}, 5, false},
                                     {"stitchSpot1", "pimple_dott_2.png", {381, 623}, -1},
                                     {"stitchSpot2", "pimple_dott_2.png", {381, 578}, -1},
                                     {"stitchSpot3", "pimple_dott_2.png", {381, 535}, -1},
                                     {"stitchSpot4", "pimple_dott_2.png", {381, 489}, -1},
                                     {"toolTray", "L1_01_pnl.png", {384, 148}, 5},
                                     {"pumpTool", "L2_03_water_pump_desk_01.png", {116, 130}, 5},
                                     {"laserTool", "L2_03_lesar_desk_02.png", {249, 214}, 5},
                                     {"creamTool", "L2_03_crim_desk_03.png", {371, 206}, 5},
                                     {"soiTool", "L2_03_soi_desk_04.png", {483, 212}, 5},
                                     {"patiTool", "L2_03_pati_desk_05.png", {610, 212}, 5},
                                     {"bandageLaid", "L1_04_pati_01.png", {380.055725f, 558.899109f}, 15, false},
                                     {"bandageRing", "L2_mark_01.png", {378, 683}, 30, false},
                                     {"mapCopy", "map.png", {48, 976}},
                                     {"handDown", "hand_down.png", {483, 315}, 100},
                                     {"handRight", "hand_Right.png", {332, 971}, 100, false},
                                     {"soundButton", "son.png", {725, 976}, 50},
                                     {"mapItem", "map.png", {48, 976}},
                                 });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    EXPECT_TRUE(s->soiEnabled);
    EXPECT_FALSE(s->patiEnabled);
    // The hint for the first pick-up is still owed; it is cleared when the first needle appears.
    EXPECT_EQ(s->soiHintDue, 1);
    EXPECT_EQ(s->stitchCount, 0);
    EXPECT_EQ(s->bandageRing->getNumberOfRunningActions(), 1u);  // turns while hidden
}

TEST_P(Level2Stitches, StitchesGoFromTheTopDownEachUnderItsLock) {
    const Vec2 needleAt[4] = {{380, 657}, {380, 612}, {380, 571}, {380, 523}};
    // Three places for four stitches: after the last one the hint points at the bandage tool
    // instead, so this is read only while n < 4.
    const Vec2 hintAfter[3] = {{320, 590}, {320, 526}, {320, 476}};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        down(s, kSoiHome.x, kSoiHome.y);
        EXPECT_EQ(s->activeTool, 1);
        EXPECT_EQ(s->soiTool->getLocalZOrder(), 100);
        h->clearSounds();
        // Every contact postpones the stitch: it starts 0.2 s after the last.
        for (int i = 0; i < 5; ++i) {
            move(s, kSpot[n - 1].x, kSpot[n - 1].y);
            h->frames(1);
        }
        // The loop's last pass already ran one frame after the last contact. Ten more make 11,
        // still too early; the next is the 12th, which is 0.2 s at 60 frames a second.
        h->frames(10);
        EXPECT_EQ(countNamed(s, "stitchNeedle" + std::to_string(n)), 0);
        h->frames(1);
        // Five contacts must still give one needle: each restarts the wait rather than adding
        // another stitch.
        ASSERT_EQ(countNamed(s, "stitchNeedle" + std::to_string(n)), 1);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mask.mp3"});
        EXPECT_FALSE(s->soiTool->isVisible());
        EXPECT_AT(needle(n), at(s, needleAt[n - 1].x, needleAt[n - 1].y));
        EXPECT_EQ(needle(n)->getLocalZOrder(), 15);
        EXPECT_FLOAT_EQ(needle(n)->getScaleX(), s->layoutScale.x);
        EXPECT_FALSE(hearsTouches(s));
        h->frames(1);
        EXPECT_NEAR(needle(n)->getRotation(), 200, 5);  // turned at once, then back
        h->frames(48);
        EXPECT_NEAR(needle(n)->getRotation(), 30, 0.5);
        EXPECT_TRUE(onlyWound(n));
        // With the 1 and 48 frames above this makes 59 since the needle appeared. The lock must
        // hold until the 60th, where the wound picture changes and the tool returns.
        h->frames(10);
        EXPECT_FALSE(hearsTouches(s));
        h->frames(1);
        EXPECT_TRUE(hearsTouches(s));
        EXPECT_TRUE(onlyWound(n + 1));
        EXPECT_FALSE(needle(n)->isVisible());
        EXPECT_TRUE(s->soiTool->isVisible());
        // The finger is still down here: the end of the stitch, not a touch up, sends the tool
        // home.
        EXPECT_AT(s->soiTool, at(s, kSoiHome.x, kSoiHome.y));
        // A used spot is moved far off the screen, where the tool can't meet it again.
        EXPECT_AT(spot(n), Vec2(10000, 10000));  // scene units
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_EQ(s->stitchCount, n < 4 ? n : 0);
        if (n < 4) {
            EXPECT_TRUE(s->handRight->isVisible());
            EXPECT_AT(s->handRight, at(s, hintAfter[n - 1].x, hintAfter[n - 1].y));
            EXPECT_FALSE(s->handDown->isVisible());
            EXPECT_TRUE(s->soiEnabled);
        }
        // The lock is open again, so this lift is heard, but no tool is held and it has nothing to
        // drop.
        up(s, kSpot[n - 1].x, kSpot[n - 1].y);
    }
    EXPECT_FALSE(s->soiEnabled);
    EXPECT_TRUE(s->patiEnabled);
    EXPECT_TRUE(s->bandageRing->isVisible());
    level_tests::expectNewestStarsAt(s, {383, 563});
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 600, 315));
    EXPECT_FALSE(s->handRight->isVisible());
}

TEST_P(Level2Stitches, ALowerSpotBeforeTheUpperOnesDoesNothing) {
    for (int n : {4, 3, 2}) {
        SCOPED_TRACE(n);
        dragOnce(s, kSoiHome, kSpot[n - 1]);
        // Well past the 12 frames a stitch needs to start, so a missing needle means refused, not
        // merely late.
        h->frames(30);
        EXPECT_EQ(countNamed(s, "stitchNeedle" + std::to_string(n)), 0);
        EXPECT_TRUE(onlyWound(1));
    }
    stitch(1);
    // With one stitch done, spot 2 is next; spot 4 must still be refused.
    dragOnce(s, kSoiHome, kSpot[3]);
    h->frames(30);
    EXPECT_EQ(s->stitchNeedle4, nullptr);
    EXPECT_EQ(s->stitchCount, 1);
}

TEST_P(Level2Stitches, TheFirstPickUpHintLastsUntilTheFirstStitchStarts) {
    down(s, kSoiHome.x, kSoiHome.y);
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 316, 633));
    EXPECT_FALSE(s->handDown->isVisible());
    // Putting the tool down and taking it again does not use up the hint; the start of the stitch
    // does.
    up(s, kSoiHome.x, kSoiHome.y);
    down(s, kSoiHome.x, kSoiHome.y);
    move(s, kSpot[0].x, kSpot[0].y);
    h->frames(12);
    EXPECT_EQ(s->soiHintDue, 0);
    h->frames(60);
    ASSERT_EQ(s->stitchCount, 1);
    // From now on the stitch members place the hint; picking up leaves it.
    down(s, kSoiHome.x, kSoiHome.y);
    EXPECT_AT(s->handRight, at(s, 320, 590));
    up(s, kSoiHome.x, kSoiHome.y);
}

// The finger lifted during a stitch: its touch up is lost to the lock, and
// the next touch must not carry the needle holder from wherever it starts.
TEST_P(Level2Stitches, ALiftDuringAStitchLeavesNoToolHeld) {
    dragOnce(s, kSoiHome, kSpot[0]);
    down(s, kSoiHome.x, kSoiHome.y);
    move(s, kSpot[0].x, kSpot[0].y);
    h->frames(12);
    up(s, kSpot[0].x, kSpot[0].y);  // lost
    h->frames(60);
    // The end of the stitch must let go of the tool itself, because the lift never arrived.
    EXPECT_EQ(s->activeTool, 0);
    // This touch lands away from the tool. Were the tool still held, the move would carry it onto
    // spot 2 and start the second stitch.
    down(s, kAway.x, kAway.y);
    move(s, kSpot[1].x, kSpot[1].y);
    up(s, kSpot[1].x, kSpot[1].y);
    h->frames(30);
    EXPECT_AT(s->soiTool, at(s, kSoiHome.x, kSoiHome.y));
    EXPECT_EQ(s->stitchNeedle2, nullptr);
}

TEST_P(Level2Stitches, PopupDuringAStitchKeepsTheToolsLocked) {
    down(s, kSoiHome.x, kSoiHome.y);
    move(s, kSpot[0].x, kSpot[0].y);
    h->frames(12);
    tap(s, 48, 976);
    // The no button closes the popup, but must not end the lock that the running stitch holds.
    tap(s, 450, 375);
    EXPECT_FALSE(hearsTouches(s));
    h->frames(60);
    EXPECT_TRUE(hearsTouches(s));

    down(s, kSoiHome.x, kSoiHome.y);
    move(s, kSpot[1].x, kSpot[1].y);
    h->frames(12);
    tap(s, 48, 976);
    // Now the other way round: the stitch finishes under the open popup and is counted, yet tools
    // stay out of reach until the popup closes.
    h->frames(60);
    ASSERT_EQ(s->stitchCount, 2);
    down(s, kSoiHome.x, kSoiHome.y);
    EXPECT_EQ(s->activeTool, 0);
    up(s, kSoiHome.x, kSoiHome.y);
    tap(s, 450, 375);
    down(s, kSoiHome.x, kSoiHome.y);
    EXPECT_EQ(s->activeTool, 1);
}

TEST_P(Level2Stitches, TheBandageStaysWhereItIsLetGoAndAnyLaterDragMovesIt) {
    stitchAll();
    down(s, kPatiHome.x, kPatiHome.y);
    EXPECT_EQ(s->activeTool, 2);
    EXPECT_EQ(s->patiTool->getLocalZOrder(), 25);
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
    move(s, kAway.x, kAway.y);
    up(s, kAway.x, kAway.y);
    EXPECT_AT(s->patiTool, at(s, kAway.x, kAway.y));
    // Unlike the needle holder, the bandage remains the active tool after the lift, which is what
    // lets a later drag from anywhere carry it.
    EXPECT_EQ(s->activeTool, 2);
    h->frames(30);
    EXPECT_EQ(s->bandageSweep, nullptr);

    // A drag that starts anywhere carries it again.
    down(s, 100, 800);
    move(s, 120, 800);
    // The tool jumps from where it was left to the finger itself; no offset from the touch's start
    // is kept.
    EXPECT_AT(s->patiTool, at(s, 120, 800));
    h->clearSounds();
    move(s, kRing.x, kRing.y);
    h->frames(11);
    EXPECT_EQ(s->bandageSweep, nullptr);
    h->frames(1);
    ASSERT_NE(s->bandageSweep, nullptr);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mask.mp3"});
    EXPECT_AT(s->bandageSweep, at(s, 386, 648));
    EXPECT_EQ(s->bandageSweep->getLocalZOrder(), 15);
    // The tool goes back to x 576, not to the 610 it was taken from.
    EXPECT_AT(s->patiTool, at(s, 576, 212));
    EXPECT_FALSE(hearsTouches(s));
    h->frames(30);
    // After 30 of the 60 frames the sweep has come down 119 units, from 648 to 529.
    EXPECT_NEAR(s->bandageSweep->getPositionY(), 529, 5);  // half way down
    h->frames(29);
    EXPECT_FALSE(s->bandageLaid->isVisible());
    h->frames(1);
    EXPECT_TRUE(s->bandageLaid->isVisible());
    EXPECT_FALSE(s->bandageSweep->isVisible());
    EXPECT_FALSE(s->bandageRing->isVisible());
    EXPECT_AT(s->bandageRing, Vec2(10000, 10000));
    EXPECT_FALSE(s->soiEnabled || s->patiEnabled);
    EXPECT_TRUE(onlyWound(5));
}

TEST_P(Level2Stitches, LockedFromTheBandageToThePanelAndOkLeadsToTheMap) {
    stitchAll();
    layBandage();
    EXPECT_FALSE(hearsTouches(s));
    tap(s, 48, 976);
    EXPECT_TRUE(s->isPopupOpen());
    tap(s, 450, 375);
    EXPECT_FALSE(hearsTouches(s));  // the no button keeps the scene's own hold

    // 119 frames and one more are 120, so the panel comes 2 s after the bandage is laid.
    h->frames(119);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L2_03_bg.png");
    EXPECT_EQ(s->rewardPanel->getLocalZOrder(), 100);
    // Time for the panel's bar to fill; its full width is the plain layout scale.
    h->wait(3.1);
    EXPECT_FLOAT_EQ(s->barFill->getScaleX(), s->layoutScale.x * 1.0f);
    h->clearSounds();
    tap(s, 389, 145);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"good job.mp3"});
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

TEST_P(Level2Stitches, TheOtherTrayPicturesNeverReact) {
    // The bandage tool is among them because no stitch has been made yet, so it must ignore
    // touches like the three tools that have no part here.
    const Vec2 homes[] = {{116, 130}, {249, 214}, {371, 206}, kPatiHome};
    for (const Vec2& home : homes) {
        down(s, home.x, home.y);
        EXPECT_EQ(s->activeTool, 0);
        move(s, kRing.x, kRing.y);
        up(s, kRing.x, kRing.y);
        EXPECT_AT(s->patiTool, at(s, kPatiHome.x, kPatiHome.y));
    }
    EXPECT_AT(s->pumpTool, at(s, 116, 130));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 483, 315));
    EXPECT_EQ(countEffects("Mask.mp3", false), 0);
}

INSTANTIATE_TEST_SUITE_P(Aspects, Level2Stitches, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
