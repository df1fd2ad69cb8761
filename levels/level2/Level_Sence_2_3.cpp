/*
 * Plays a scene in two stages: a dragged tool starts four stitches in order, then a second tool
 * lays a bandage and ends the scene. Touch began picks the enabled tool, touch move tests it
 * against hit spots and arms a delayed member, and that member plays a picture under a touch lock
 * and arms its hide partner. The hide partner swaps the lasting pictures and prepares the next
 * step. stitchCount and the two enable flags carry the progress between the timers and the
 * touches.
 */
#include "levels/level2/Level_Sence_2_3.h"

#include "engine/Action.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Sence_2_3, Level_Sence_2_3::scene);

namespace {
using S = Level_Sence_2_3;

// In design units: init makes the tool here, and design() converts the point each time the tool is
// sent back.
constexpr Vec2 kSoiHome{483, 212};
// Scene units, far outside any screen.
constexpr Vec2 kFar{10000, 10000};

// Per stitch: where its needle plays, and the hint at the next stitch.
constexpr Vec2 kNeedleAt[4] = {{380, 657}, {380, 612}, {380, 571}, {380, 523}};
// Entry n - 1 is used after stitch n, so three are enough: the fourth stitch leads to the bandage
// instead.
constexpr Vec2 kNextHintAt[3] = {{320, 590}, {320, 526}, {320, 476}};

// The timer is given a member without arguments, so each stitch has its own pair. kShow[2] is
// Strech_3_Show, which calls stitchShow(3).
constexpr void (S::*kShow[4])() = {&S::Strech_1_Show, &S::Strech_2_Show, &S::Strech_3_Show, &S::Strech_4_Show};
constexpr void (S::*kHide[4])() = {&S::Strech_1_Hide, &S::Strech_2_Hide, &S::Strech_3_Hide, &S::Strech_4_Hide};
}  // namespace

std::unique_ptr<engine::Scene> Level_Sence_2_3::scene() {
    return sceneWith<Level_Sence_2_3>();
}

std::unique_ptr<Level_Sence_2_3> Level_Sence_2_3::create() {
    return createLayer<Level_Sence_2_3>();
}

bool Level_Sence_2_3::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    soiEnabled = true;
    patiEnabled = false;
    soiHintDue = 1;
    stitchCount = 0;

    readLayout();
    addBackground("L2_bg_02.png");
    woundOne = addSprite("L1_04_body_cut_01.png", {381, 558}, 5, "woundOne");
    woundTwo = addSprite("L1_04_body_cut_02.png", {381, 558}, 5, "woundTwo");
    woundThree = addSprite("L1_04_body_cut_03.png", {381, 558}, 5, "woundThree");
    woundFour = addSprite("L1_04_body_cut_04.png", {381, 558}, 5, "woundFour");
    woundFive = addSprite("L1_04_body_cut_05.png", {381, 558}, 5, "woundFive");
    // The index is the number of finished stitches: wounds_[0] is shown at the start and
    // wounds_[4] after the fourth stitch.
    wounds_ = {woundOne, woundTwo, woundThree, woundFour, woundFive};
    for (int i = 1; i < 5; ++i) wounds_[i]->setVisible(false);
    // Hit spots behind the background: only their boxes count.
    stitchSpot1 = addSprite("pimple_dott_2.png", {381, 623}, -1, "stitchSpot1");
    stitchSpot2 = addSprite("pimple_dott_2.png", {381, 578}, -1, "stitchSpot2");
    stitchSpot3 = addSprite("pimple_dott_2.png", {381, 535}, -1, "stitchSpot3");
    stitchSpot4 = addSprite("pimple_dott_2.png", {381, 489}, -1, "stitchSpot4");
    stitchSpots_ = {stitchSpot1, stitchSpot2, stitchSpot3, stitchSpot4};
    // Addresses, not copies: the needle sprites do not exist until stitchShow makes them and
    // assigns them through these pointers.
    needles_ = {&stitchNeedle1, &stitchNeedle2, &stitchNeedle3, &stitchNeedle4};
    toolTray = addSprite("L1_01_pnl.png", {384, 148}, 5, "toolTray");
    pumpTool = addSprite("L2_03_water_pump_desk_01.png", {116, 130}, 5, "pumpTool");
    laserTool = addSprite("L2_03_lesar_desk_02.png", {249, 214}, 5, "laserTool");
    creamTool = addSprite("L2_03_crim_desk_03.png", {371, 206}, 5, "creamTool");
    soiTool = addSprite("L2_03_soi_desk_04.png", kSoiHome, 5, "soiTool");
    patiTool = addSprite("L2_03_pati_desk_05.png", {610, 212}, 5, "patiTool");
    bandageLaid = addSprite("L1_04_pati_01.png", {380.055725f, 558.899109f}, 15, "bandageLaid");
    bandageLaid->setVisible(false);
    bandageRing = addSprite("L2_mark_01.png", {378, 683}, 30, "bandageRing");
    bandageRing->setVisible(false);
    // One turn takes four seconds. The action starts here, though the ring stays hidden until the
    // fourth stitch is done.
    bandageRing->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, 360)));
    addMapCopy();    // row 19
    addHandHints();  // rows 20 and 21
    startAmbientSound();
    addSoundButton();  // row 22
    addMapButton();    // row 23

    addTouchListener();
    return true;
}

bool Level_Sence_2_3::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    // The two enable flags are not set together, so one touch picks at most one tool.
    if (soiEnabled && touches(soiTool)) {
        pickTool(soiTool, 1, 100);
        // Points at the first stitch until it has started.
        if (soiHintDue == 1) {
            handRight->setPosition(design(316, 633));
            handRight->setVisible(true);
            handDown->setVisible(false);
        }
    }
    if (patiEnabled && touches(patiTool)) {
        pickTool(patiTool, 2, 25);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    return true;
}

void Level_Sence_2_3::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    switch (activeTool) {
        case 1:
            soiTool->setPosition(touchPoint);
            // Only the next stitch down can start: stitch 1's spot leaves
            // once it is done, the others wait for the count.
            for (int n = 1; n <= 4; ++n)
                if ((n == 1 || stitchCount == n - 1) && meet(soiTool, stitchSpots_[n - 1]))
                    scheduleOnce(kShow[n - 1], 0.2f);
            break;
        case 2:
            patiTool->setPosition(touchPoint);
            // The bandage can be picked only after stitch 4, so the ring is already on show when
            // this test runs.
            if (meet(patiTool, bandageRing)) scheduleOnce(&S::bandage, 0.2f);
            break;
        default:
            break;
    }
}

void Level_Sence_2_3::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

void Level_Sence_2_3::releaseActiveTool() {
    // The bandage has no case: it stays where it was let go, still held.
    if (activeTool == 1) {
        soiTool->setPosition(design(kSoiHome.x, kSoiHome.y));
        activeTool = 0;
    }
}

// Starts stitch n, counted from 1: a needle over the wound stands in for the hidden tool, and
// touches stay locked until stitchHide(n) runs a second later.
void Level_Sence_2_3::stitchShow(int n) {
    playSound("Mask.mp3");
    if (n == 1) soiHintDue = 0;
    soiTool->setVisible(false);
    *needles_[n - 1] = addSprite("L1_03_soi_desk.png", kNeedleAt[n - 1], 15, "stitchNeedle" + std::to_string(n));
    (*needles_[n - 1])
        ->runAction(engine::Sequence::make(engine::RotateTo::create(0, 200), engine::RotateTo::create(0.8f, 30)));
    // The needle's turn takes 0.8 seconds, so it has ended before the hide member takes the needle
    // away.
    scheduleOnce(kHide[n - 1], 1.0f);
    lockTouches();
}

// Ends stitch n and opens the next. For n = 2 it swaps wounds_[1] for wounds_[2], sets stitchCount
// to 2 so that stitch 3 passes the test in touch move, and puts the hint at {320, 526}.
void Level_Sence_2_3::stitchHide(int n) {
    soiTool->setVisible(true);
    wounds_[n]->setVisible(true);
    wounds_[n - 1]->setVisible(false);
    (*needles_[n - 1])->setVisible(false);
    unlockTouches();
    // After the fourth stitch the count returns to 0, which lets none of stitches 2 to 4 start.
    stitchCount = n < 4 ? n : 0;
    stitchSpots_[n - 1]->setPosition(kFar);
    soiTool->setPosition(design(kSoiHome.x, kSoiHome.y));
    // The stitch's lock swallowed the drag's touch up: let go of the tool
    // here, or the next touch would drag it from anywhere.
    activeTool = 0;
    if (n < 4) {
        handRight->setPosition(design(kNextHintAt[n - 1].x, kNextHintAt[n - 1].y));
        handRight->setVisible(true);
        handDown->setVisible(false);
        return;
    }
    // Only the fourth stitch gets this far. It hands over to the bandage: the ring becomes the
    // target and the two flags change places.
    bandageRing->setVisible(true);
    soiEnabled = false;
    patiEnabled = true;
    addStars(383, 563);
    handDown->setPosition(design(600, 315));
    handDown->setVisible(true);
    handRight->setVisible(false);
}

// Slides a separate picture over the wound while the tool itself goes back to the tray. activeTool
// stays 2 throughout.
void Level_Sence_2_3::bandage() {
    playSound("Mask.mp3");
    bandageSweep = addSprite("L1_03_pati_01_desk.png", {386, 648}, 15, "bandageSweep");
    bandageSweep->runAction(engine::MoveTo::create(1.0f, design(386, 410)));
    // Same length as the slide above, so the lasting bandage appears as the moving one stops.
    scheduleOnce(&S::bandage_Hide, 1.0f);
    lockTouches();
    patiTool->setPosition(design(576, 212));
}

void Level_Sence_2_3::bandage_Hide() {
    bandageSweep->setVisible(false);
    bandageLaid->setVisible(true);
    unlockTouches();
    // Out of reach as well as hidden: activeTool is still 2, so a further move would test the tool
    // against the ring again.
    bandageRing->setPosition(kFar);
    bandageRing->setVisible(false);
    soiEnabled = false;
    patiEnabled = false;
    // Locked again, for good: the scene is over.
    lockTouches();
    scheduleCompletion();
}
