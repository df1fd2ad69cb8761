// Level 2, third scene: the three kinds of spots, each treatment's timed
// sequence under the touch lock, and the way on after the fourth dark spot.
#include "LevelTestSupport.h"
#include "levels/level2/Level_Sence_2_2.h"

using engine::Vec2;
using level_tests::countEffects;

namespace {

// Homes are design positions that match the tool rows in CreationLayout; a touch has to start
// there to pick the tool up.
constexpr Vec2 kPumpHome{116, 130};
constexpr Vec2 kLaserHome{249, 214};
constexpr Vec2 kCreamHome{371, 206};
// Even with a tip offset added this point is clear of all spots: the pump's nozzle, for one, comes
// to (720, 1005).
constexpr Vec2 kAway{650, 900};
// Where each tool's working end rides, from the finger.
constexpr Vec2 kPumpTip{70, 105};
// The laser works straight above the finger. To burn the first blue spot at (348, 505) the finger
// goes to (348, 395).
constexpr Vec2 kLaserTip{0, 110};
constexpr Vec2 kCreamTip{70, 40};

// The order matters: index n - 1 is spot n of the scene, and the last yellow and last blue spot
// are the ones that end their steps.
constexpr Vec2 kYellow[5] = {{381, 391}, {244, 439}, {441, 587}, {588, 602}, {389, 750}};
constexpr Vec2 kBlue[4] = {{348, 505}, {514, 513}, {512, 675}, {385, 674}};
constexpr Vec2 kDark[4] = {{312, 412}, {438, 459}, {514, 756}, {355, 601}};

// The inverse of the tip offset. For the fifth yellow spot and the pump: (389, 750) - (70, 105) =
// (319, 645).
Vec2 fingerFor(Vec2 spot, Vec2 tip) {
    return {spot.x - tip.x, spot.y - tip.y};
}

class Level2Spots : public level_tests::RunningScene<Level_Sence_2_2> {
protected:
    // Picks the tool up and puts its working end on the spot: the treatment
    // starts 0.1 s later. The finger stays down.
    void aim(Vec2 home, Vec2 spot, Vec2 tip) {
        down(s, home.x, home.y);
        const Vec2 f = fingerFor(spot, tip);
        move(s, f.x, f.y);
    }
    // A whole treatment: 6 frames to its start, 90 more to its end.
    void treat(Vec2 home, Vec2 spot, Vec2 tip) {
        // 6 frames are the 0.1 s delay and 90 the 1.5 s treatment. The touch up comes after the
        // lock has gone, so the scene hears it.
        aim(home, spot, tip);
        h->frames(96);
        const Vec2 f = fingerFor(spot, tip);
        up(s, f.x, f.y);
    }
    // Treats the fifth spot alone, since that one ends the step whatever has become of the others.
    // Yellow spots 1 to 4 stay in place, so tests can rely on finding them.
    void finishPump() {
        treat(kPumpHome, kYellow[4], kPumpTip);
        ASSERT_TRUE(s->laserEnabled);
    }
    // Works like finishPump() with the fourth blue spot, and needs the laser enabled first. Blue
    // spots 1 to 3 are left untreated.
    void finishLaser() {
        treat(kLaserHome, kBlue[3], kLaserTip);
        ASSERT_TRUE(s->creamEnabled);
    }
    // Tells the flags apart by address, not by value, so the argument must be one of the scene's
    // own three members. A copy would match none of them, and the check would then ask for all
    // three to be off.
    bool onlyEnabled(const bool& flag) const {
        return s->pumpEnabled == (&flag == &s->pumpEnabled) && s->laserEnabled == (&flag == &s->laserEnabled) &&
               s->creamEnabled == (&flag == &s->creamEnabled);
    }
    // This far point is scaled by the layout. The parking places checked with a plain Vec2(2000,
    // 2000) are in scene units and must not be compared with it.
    Vec2 far() const { return at(s, 10000, 10000); }
};

TEST_P(Level2Spots, CreationLayout) {
    using level_tests::kVisibleCentre;
    using level_tests::LayoutScale;
    fresh();
    h->run(Level_Sence_2_2::scene());
    s = h->layer<Level_Sence_2_2>();
    // Rows given in scene units, written as the design positions they make.
    const float sx = s->layoutScale.x, sy = s->layoutScale.y;
    // expectLayout scales what it is given, so scene positions are divided by the scale first.
    // With a scale of 0.5, 2000 becomes 4000 here and comes out as 2000 again.
    const Vec2 outOfView{2000 / sx, 2000 / sy}, farScene{10000 / sx, 10000 / sy};
    level_tests::expectLayout(s, {
                                     {"background", "L2_bg_03.png", kVisibleCentre},
                                     {"yellowSpot1", "L2_03_y_spot_01.png", {381, 391}, 5},
                                     {"yellowSpot2", "L2_03_y_spot_02.png", {244, 439}, 5},
                                     {"yellowSpot3", "L2_03_y_spot_03.png", {441, 587}, 5},
                                     {"yellowSpot4", "L2_03_y_spot_04.png", {588, 602}, 5},
                                     {"yellowSpot5", "L2_03_y_spot_05.png", {389, 750}, 5},
                                     {"blueSpot1", "L2_03_b_spot_01.png", {348, 505}, 5},
                                     {"blueSpot2", "L2_03_b_spot_02.png", {514, 513}, 5},
                                     {"blueSpot3", "L2_03_b_spot_03.png", {512, 675}, 5},
                                     {"blueSpot4", "L2_03_b_spot_04.png", {385, 674}, 5},
                                     {"darkSpot1", "L2_03_dark_spot_01.png", {312, 412}, 5},
                                     {"darkSpot2", "L2_03_dark_spot_02.png", {438, 459}, 5},
                                     {"darkSpot3", "L2_03_dark_spot_03.png", {514, 756}, 5},
                                     {"darkSpot4", "L2_03_dark_spot_04.png", {355, 601}, 5},
                                     {"laserFlame", "Bluw_Fire.plist", outOfView, 11, true, LayoutScale::UniformX},
                                     {"creamDabOne", "L2_03_cri_01.png", {355, 601}, 5, true, LayoutScale::Zero},
                                     {"creamDabTwo", "L2_03_cri_02.png", {355, 601}, 5, true, LayoutScale::Zero},
                                     {"pumpTip", "pimple_dott_2.png", farScene, -1},
                                     {"laserTip", "pimple_dott_2.png", farScene, -1},
                                     {"creamTip", "pimple_dott_2.png", farScene, -1},
                                     {"toolTray", "L1_01_pnl.png", {384, 148}, 5},
                                     {"pumpTool", "L2_03_water_pump_desk_01.png", {116, 130}, 5},
                                     {"pumpHeld", "L2_03_water_pump_01.png", {10000, 10000}, 5},
                                     {"laserTool", "L2_03_lesar_desk_02.png", {249, 214}, 5},
                                     {"creamTool", "L2_03_crim_desk_03.png", {371, 206}, 5},
                                     {"creamHeld", "L2_03_crim_03.png", {371, 206}, 5, false},
                                     {"soiTool", "L2_03_soi_desk_04.png", {483, 212}, 5},
                                     {"patiTool", "L2_03_pati_desk_05.png", {610, 212}, 5},
                                     {"mapCopy", "map.png", {48, 976}},
                                     {"handDown", "hand_down.png", {154, 315}, 100},
                                     {"handRight", "hand_Right.png", {185, 971}, 100, false},
                                     {"soundButton", "son.png", {725, 976}, 50},
                                     {"mapItem", "map.png", {48, 976}},
                                 });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    EXPECT_TRUE(onlyEnabled(s->pumpEnabled));
    // The sum of 3 stands for all three hints still being due, one for each tool that can be used
    // here.
    EXPECT_EQ(s->pumpHintDue + s->laserHintDue + s->creamHintDue, 3);
    EXPECT_FALSE(s->darkDone1 || s->darkDone2 || s->darkDone3 || s->darkDone4);
    EXPECT_EQ(s->rewardPanel, nullptr);
}

// Two sprites stand for the pump: the one on the desk is hidden while the held one follows the
// finger, and touch up swaps them back.
TEST_P(Level2Spots, PumpHeldByTheFingerWithItsNozzleAtTheTip) {
    down(s, kPumpHome.x, kPumpHome.y);
    EXPECT_EQ(s->activeTool, 1);
    EXPECT_EQ(s->pumpHeld->getLocalZOrder(), 10);
    EXPECT_FALSE(s->pumpTool->isVisible());
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 195, 427));
    EXPECT_FALSE(s->handDown->isVisible());
    move(s, kAway.x, kAway.y);
    // The held picture hangs 100 to the left of the finger and 280 below it, while the tip that
    // meets the spots rides 70 to the right and 105 above.
    EXPECT_AT(s->pumpHeld, at(s, kAway.x - 100, kAway.y - 280));
    EXPECT_AT(s->pumpTip, at(s, kAway.x + 70, kAway.y + 105));
    up(s, kAway.x, kAway.y);
    EXPECT_TRUE(s->pumpTool->isVisible());
    EXPECT_AT(s->pumpTool, at(s, kPumpHome.x, kPumpHome.y));
    EXPECT_AT(s->pumpHeld, far());
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_FALSE(s->handDown->isVisible());  // a miss restores no hint
}

// When a treatment starts, the pump leaves the finger for a fixed place by its spot. For spot 1
// the finger at (311, 286) would hold it at (211, 6), but it is set to (200, 10).
TEST_P(Level2Spots, EachYellowSpotIsTreatedWithThePumpHeldInItsPlace) {
    const Vec2 pumpAt[5] = {{200, 10}, {70, 50}, {275, 200}, {425, 225}, {220, 385}};
    engine::Sprite* spots[5] = {s->yellowSpot1, s->yellowSpot2, s->yellowSpot3, s->yellowSpot4, s->yellowSpot5};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        engine::Sprite* spot = spots[n - 1];
        // Cleared in each round, so that the list of effects checked below holds this treatment's
        // sound alone.
        h->clearSounds();
        aim(kPumpHome, kYellow[n - 1], kPumpTip);
        // One frame short of the delay: the contact has been made, but neither the sound nor the
        // lock may have started.
        h->frames(5);
        EXPECT_TRUE(countEffects("water.mp3", false) == 0 && hearsTouches(s));
        h->frames(1);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"water.mp3"});
        EXPECT_AT(s->pumpHeld, at(s, pumpAt[n - 1].x, pumpAt[n - 1].y));
        EXPECT_FALSE(hearsTouches(s));
        h->frames(45);
        EXPECT_NEAR(spot->getScaleX(), s->layoutScale.x / 2, 0.02);  // half way to 0
        EXPECT_TRUE(onlyEnabled(s->pumpEnabled));
        // 45 + 44 = 89 frames into the treatment the lock must still hold; the 90th ends it and
        // frees the touches.
        h->frames(44);
        EXPECT_FALSE(hearsTouches(s));
        h->frames(1);
        EXPECT_TRUE(hearsTouches(s));
        EXPECT_AT(spot, far());
        EXPECT_AT(s->pumpHeld, far());
        EXPECT_TRUE(s->pumpTool->isVisible());
        EXPECT_AT(s->pumpTool, at(s, kPumpHome.x, kPumpHome.y));
        // The finger has not been lifted, so it is the end of the treatment that drops the tool.
        // The next round relies on this when it starts with a new touch down.
        EXPECT_EQ(s->activeTool, 0);
        // Only the fifth spot ends the step.
        EXPECT_TRUE(onlyEnabled(n < 5 ? s->pumpEnabled : s->laserEnabled));
    }
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 253, 315));
    EXPECT_FALSE(s->handRight->isVisible());
}

// The helpers end both steps through the last spot of each kind, so the first ones must still
// stand where they were created.
TEST_P(Level2Spots, TheSpotsOfAKindMayBeLeftUntreated) {
    finishPump();
    finishLaser();
    EXPECT_AT(s->yellowSpot1, at(s, kYellow[0].x, kYellow[0].y));
    EXPECT_AT(s->blueSpot1, at(s, kBlue[0].x, kBlue[0].y));
    EXPECT_TRUE(s->yellowSpot1->isVisible());
    // The pump no longer picks up.
    down(s, kPumpHome.x, kPumpHome.y);
    EXPECT_EQ(s->activeTool, 0);
    up(s, kPumpHome.x, kPumpHome.y);
}

// Only contact with spot 1 clears the due flag; treating another spot hides the hint for that drag
// but lets it return on the next pick-up.
TEST_P(Level2Spots, TheHintComesBackOnEveryPickUpUntilSpotOneIsMet) {
    treat(kPumpHome, kYellow[1], kPumpTip);  // spot 2 first
    EXPECT_EQ(s->pumpHintDue, 1);
    down(s, kPumpHome.x, kPumpHome.y);
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 195, 427));
    const Vec2 f = fingerFor(kYellow[0], kPumpTip);
    move(s, f.x, f.y);
    // Cleared at the contact itself, before the 0.1 s delay has run and the treatment has begun.
    EXPECT_EQ(s->pumpHintDue, 0);
    EXPECT_FALSE(s->handRight->isVisible() || s->handDown->isVisible());
    // Lets the whole treatment run with the finger down, so that the pick-up after it is not
    // refused by the lock.
    h->frames(96);
    down(s, kPumpHome.x, kPumpHome.y);
    EXPECT_EQ(s->activeTool, 1);
    EXPECT_FALSE(s->handRight->isVisible());
    up(s, kPumpHome.x, kPumpHome.y);
}

// The laser itself follows the finger with no offset, unlike the pump. The flame and the tip are
// separate nodes that are moved along with it and have to be parked on their own.
TEST_P(Level2Spots, LaserFlameFollowsTheLaserAndGoesOutOfView) {
    finishPump();
    down(s, kLaserHome.x, kLaserHome.y);
    EXPECT_EQ(s->activeTool, 2);
    EXPECT_EQ(s->laserTool->getLocalZOrder(), 10);
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 298, 502));
    move(s, kAway.x, kAway.y);
    EXPECT_AT(s->laserTool, at(s, kAway.x, kAway.y));
    EXPECT_AT(s->laserFlame, at(s, kAway.x + 1, kAway.y + 60));
    EXPECT_AT(s->laserTip, at(s, kAway.x, kAway.y + 110));
    up(s, kAway.x, kAway.y);
    EXPECT_AT(s->laserTool, at(s, kLaserHome.x, kLaserHome.y));
    // The flame is parked rather than hidden, at a place in scene units that the layout scale does
    // not touch.
    EXPECT_AT(s->laserFlame, Vec2(2000, 2000));
    EXPECT_EQ(s->activeTool, 0);
}

TEST_P(Level2Spots, EachBlueSpotIsBurntWithTheFlameAtTheLaser) {
    finishPump();
    // Fixed places for the laser during the burn, near but not equal to the finger: for spot 1 it
    // is (351, 402) where the finger is at (348, 395).
    const Vec2 laserAt[4] = {{351, 402}, {516, 403}, {511, 529}, {383, 529}};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        engine::Node* spot = s->getChildByName("blueSpot" + std::to_string(n));
        h->clearSounds();
        aim(kLaserHome, kBlue[n - 1], kLaserTip);
        h->frames(6);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"laser.mp3"});
        const Vec2 laser = at(s, laserAt[n - 1].x, laserAt[n - 1].y);
        EXPECT_AT(s->laserTool, laser);
        EXPECT_FLOAT_EQ(s->laserFlame->getPositionX(), laser.x);
        // During a treatment the flame's height is a ratio of the laser's scene height, not the
        // offset of 60 used while dragging. A laser at 402 puts it at about 461, which is 59
        // higher.
        EXPECT_FLOAT_EQ(s->laserFlame->getPositionY(), laser.y * 1175 / 1024);
        EXPECT_FALSE(hearsTouches(s));
        h->frames(90);
        EXPECT_TRUE(hearsTouches(s));
        EXPECT_AT(spot, far());
        EXPECT_AT(s->laserTool, at(s, kLaserHome.x, kLaserHome.y));
        EXPECT_AT(s->laserFlame, Vec2(2000, 2000));
        EXPECT_EQ(s->activeTool, 0);
        // Both branches name members of the scene, so the conditional yields the member itself and
        // onlyEnabled() gets the address it compares.
        EXPECT_TRUE(onlyEnabled(n < 4 ? s->laserEnabled : s->creamEnabled));
    }
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 370, 315));
    EXPECT_FALSE(s->handRight->isVisible());
}

// A treatment puts the cream by the spot and grows two dabs for 30 frames. After 90 frames the
// spot goes, the tool returns and the lock ends, while the dabs take 30 frames more to shrink.
TEST_P(Level2Spots, EachDarkSpotGetsTwoDabsOfCream) {
    finishPump();
    finishLaser();
    down(s, kCreamHome.x, kCreamHome.y);
    EXPECT_EQ(s->activeTool, 3);
    EXPECT_FALSE(s->creamTool->isVisible());
    EXPECT_TRUE(s->creamHeld->isVisible());
    EXPECT_AT(s->handRight, at(s, 289, 598));
    move(s, kAway.x, kAway.y);
    EXPECT_AT(s->creamHeld, at(s, kAway.x, kAway.y));
    EXPECT_AT(s->creamTip, at(s, kAway.x + 70, kAway.y + 40));
    up(s, kAway.x, kAway.y);
    EXPECT_TRUE(s->creamTool->isVisible());
    // After a drop the held cream stays visible and is only moved out of view. Its visibility
    // therefore does not tell whether it is in use; activeTool does.
    EXPECT_TRUE(s->creamHeld->isVisible());
    EXPECT_AT(s->creamHeld, Vec2(2000, 2000));

    struct Dark {
        Vec2 creamAt, dabOne, dabTwo;
    };
    const Dark darks[4] = {{{244, 372}, {297, 410}, {314, 415}},
                           {{370, 420}, {425, 458}, {438, 464}},
                           {{445, 717}, {500, 755}, {516, 760}},
                           {{289, 561}, {342, 598}, {356, 604}}};
    // Pointers to the scene's own flags, so that each round reads the value as it is after its
    // treatment.
    bool* done[4] = {&s->darkDone1, &s->darkDone2, &s->darkDone3, &s->darkDone4};
    // In reverse order: any order leads on after the fourth.
    for (int n = 4; n >= 1; --n) {
        SCOPED_TRACE(n);
        const Dark& d = darks[n - 1];
        engine::Node* spot = s->getChildByName("darkSpot" + std::to_string(n));
        h->clearSounds();
        aim(kCreamHome, kDark[n - 1], kCreamTip);
        h->frames(6);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"injection.mp3"});
        EXPECT_AT(s->creamHeld, at(s, d.creamAt.x, d.creamAt.y));
        EXPECT_AT(s->creamDabOne, at(s, d.dabOne.x, d.dabOne.y));
        EXPECT_AT(s->creamDabTwo, at(s, d.dabTwo.x, d.dabTwo.y));
        EXPECT_FALSE(hearsTouches(s));
        // The dabs reach full size after 30 of the 90 frames, and the spot must still be in its
        // place beneath them.
        h->frames(30);
        EXPECT_FLOAT_EQ(s->creamDabOne->getScaleX(), 1);  // 1, not the layout scale
        EXPECT_FLOAT_EQ(s->creamDabTwo->getScaleY(), 1);
        EXPECT_AT(spot, at(s, kDark[n - 1].x, kDark[n - 1].y));
        h->frames(60);
        EXPECT_AT(spot, far());  // at once, while the dabs shrink
        // Shrinking has only just begun on this frame, so the scale is still close to 1.
        EXPECT_GT(s->creamDabOne->getScaleX(), 0.9f);
        EXPECT_TRUE(*done[n - 1]);
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_AT(s->creamHeld, Vec2(2000, 2000));
        EXPECT_TRUE(s->creamTool->isVisible());
        EXPECT_EQ(countEffects("Complete.wav", false), n == 1 ? 1 : 0);
        // The last spot treated leads on to the next scene, so the checks for freed touches and
        // vanished dabs are made for the other three.
        if (n == 1) break;
        EXPECT_TRUE(hearsTouches(s));
        h->frames(30);
        EXPECT_FLOAT_EQ(s->creamDabOne->getScaleX(), 0);
        EXPECT_TRUE(s->creamEnabled);
    }
    // Holds the sounds since the last clear: the final treatment's own, then the two played on the
    // way to the next scene.
    EXPECT_EQ(h->effectsPlayed(), (std::vector<std::string>{"injection.mp3", "Complete.wav", "good job.mp3"}));
    EXPECT_EQ(h->sceneName(), "Level_Sence_2_3");
}

// Two treatments that overlap: the first to end must not free the tools
// under the second.
TEST_P(Level2Spots, OverlappingTreatmentsKeepTheLockUntilBothEnd) {
    down(s, kPumpHome.x, kPumpHome.y);
    const Vec2 first = fingerFor(kYellow[0], kPumpTip), second = fingerFor(kYellow[1], kPumpTip);
    move(s, first.x, first.y);
    // Within the delay of 6 frames the touches are still heard, which is what lets the same drag
    // reach a second spot.
    h->frames(3);
    move(s, second.x, second.y);
    h->frames(6);
    EXPECT_EQ(countEffects("water.mp3", false), 2);
    // Both treatments use the one held pump, so the later start decides where it stands.
    EXPECT_AT(s->pumpHeld, at(s, 70, 50));
    h->frames(87);  // Red_1_Hide has run, Red_2_Hide not yet
    EXPECT_AT(s->yellowSpot1, far());
    EXPECT_AT(s->yellowSpot2, at(s, kYellow[1].x, kYellow[1].y));
    EXPECT_FALSE(hearsTouches(s));
    h->frames(3);
    EXPECT_AT(s->yellowSpot2, far());
    EXPECT_TRUE(hearsTouches(s));
}

// The finger lifted during a treatment: its touch up is lost to the lock, and
// the next touch must not carry the tool from wherever it starts.
TEST_P(Level2Spots, ALiftDuringATreatmentLeavesNoToolHeld) {
    // stepsBefore says how many steps must be finished before the tool can be picked up: none for
    // the pump, one for the laser, two for the cream.
    struct Case {
        const char* tool;
        int stepsBefore;
        Vec2 home, spot, tip;
    };
    const Case cases[] = {
        {"pump", 0, kPumpHome, kYellow[0], kPumpTip},
        {"laser", 1, kLaserHome, kBlue[0], kLaserTip},
        {"cream", 2, kCreamHome, kDark[0], kCreamTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // Starts from a new scene for each tool, because the steps done in one round would
        // otherwise disable the tools of the next.
        restart();
        if (c.stepsBefore >= 1) finishPump();
        if (c.stepsBefore >= 2) finishLaser();
        aim(c.home, c.spot, c.tip);
        h->frames(6);
        const Vec2 f = fingerFor(c.spot, c.tip);
        up(s, f.x, f.y);
        h->frames(90);
        EXPECT_EQ(s->activeTool, 0);
        // The places where the finished treatment left the tools. A touch that starts away from
        // the homes must not move them.
        const Vec2 pump = s->pumpHeld->getPosition(), laser = s->laserTool->getPosition(),
                   cream = s->creamHeld->getPosition();
        down(s, kAway.x, kAway.y);
        move(s, kAway.x - 50, kAway.y);
        up(s, kAway.x - 50, kAway.y);
        EXPECT_AT(s->pumpHeld, pump);
        EXPECT_AT(s->laserTool, laser);
        EXPECT_AT(s->creamHeld, cream);
    }
}

// The popup opened during a treatment and closed before its end keeps the
// tools locked; the treatment's end does not free them under the open popup.
TEST_P(Level2Spots, PopupDuringATreatmentKeepsTheToolsLocked) {
    // First case: the popup opens and closes while the treatment runs. Its no button gives back
    // its own hold on the touches, and the treatment's hold remains until its 90 frames are over.
    aim(kPumpHome, kYellow[0], kPumpTip);
    h->frames(6);
    tap(s, 48, 976);
    tap(s, 450, 375);
    EXPECT_FALSE(hearsTouches(s));
    h->frames(90);
    EXPECT_TRUE(hearsTouches(s));

    // Second case: the treatment ends beneath the open popup. The pump must be refused until the
    // no button is pressed and picked up right after.
    aim(kPumpHome, kYellow[1], kPumpTip);
    h->frames(6);
    tap(s, 48, 976);
    h->frames(90);
    down(s, kPumpHome.x, kPumpHome.y);
    EXPECT_EQ(s->activeTool, 0);
    up(s, kPumpHome.x, kPumpHome.y);
    tap(s, 450, 375);
    down(s, kPumpHome.x, kPumpHome.y);
    EXPECT_EQ(s->activeTool, 1);
}

TEST_P(Level2Spots, ToolsOfLaterStepsCannotBePickedUpAndGoNextWaitsForAllDarkSpots) {
    const Vec2 homes[] = {kLaserHome, kCreamHome};
    for (const Vec2& home : homes) {
        down(s, home.x, home.y);
        EXPECT_EQ(s->activeTool, 0);
        up(s, home.x, home.y);
    }
    // Picking up the cream swaps the desk tool for the held one, so the unchanged pair shows that
    // the refused touch did not even begin the swap.
    EXPECT_TRUE(s->creamTool->isVisible());
    EXPECT_FALSE(s->creamHeld->isVisible());
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 154, 315));

    // Sets three flags directly and leaves the fourth unset. GoNext() must then do nothing at all:
    // no sound and no change of scene.
    s->darkDone1 = s->darkDone2 = s->darkDone3 = true;
    h->clearSounds();
    s->GoNext();
    EXPECT_TRUE(h->effectsPlayed().empty());
    EXPECT_EQ(h->sceneName(), "Level_Sence_2_2");
}

// Each test runs once for every aspect in the list, so a position that ignores the layout scale
// shows up as a failure in some of them.
INSTANTIATE_TEST_SUITE_P(Aspects, Level2Spots, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
