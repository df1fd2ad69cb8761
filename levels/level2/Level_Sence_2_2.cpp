/*
 * Treats three groups of spots in turn: yellow with the pump, blue with the laser, dark with the
 * cream. While a tool is dragged, an invisible tip sprite moves with it, and armTreatments starts
 * a short timer for every spot the tip meets. The timer leads to red, blue or dark, which locks
 * touches, poses the tool and shrinks the spot or applies the dabs. The matching hide method 1.5
 * seconds later cleans up, unlocks and lets go of the tool. Spots are numbered from 1, while the
 * tables are indexed from 0. When all four dark spots are done, GoNext changes the scene.
 */
#include "levels/level2/Level_Sence_2_2.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Sence_2_2, Level_Sence_2_2::scene);

namespace {
using S = Level_Sence_2_2;
using Member = S::Member;

// Tool home positions on the tray.
constexpr Vec2 kPumpHome{116, 130};
constexpr Vec2 kLaserHome{249, 214};
constexpr Vec2 kCreamHome{371, 206};
// Far outside any screen: kFar in design units, the others in scene units.
constexpr Vec2 kFar{10000, 10000};
constexpr Vec2 kOutOfView{2000, 2000};

// Where each tool is held while it treats spot N, and the cream dabs.
constexpr Vec2 kPumpAt[5] = {{200, 10}, {70, 50}, {275, 200}, {425, 225}, {220, 385}};
constexpr Vec2 kLaserAt[4] = {{351, 402}, {516, 403}, {511, 529}, {383, 529}};
constexpr Vec2 kCreamAt[4] = {{244, 372}, {370, 420}, {445, 717}, {289, 561}};
constexpr Vec2 kDabsAt[4][2] = {
    {{297, 410}, {314, 415}}, {{425, 458}, {438, 464}}, {{500, 755}, {516, 760}}, {{342, 598}, {356, 604}}};

// These tables are indexed like the spot arrays: entry i belongs to spot i + 1. A spot and its two
// callbacks have to stay at the same index.
constexpr Member kRed[5] = {&S::Red_1, &S::Red_2, &S::Red_3, &S::Red_4, &S::Red_5};
constexpr Member kRedHide[5] = {&S::Red_1_Hide, &S::Red_2_Hide, &S::Red_3_Hide, &S::Red_4_Hide, &S::Red_5_Hide};
constexpr Member kBlue[4] = {&S::Blue_1, &S::Blue_2, &S::Blue_3, &S::Blue_4};
constexpr Member kBlueHide[4] = {&S::Blue_1_Hide, &S::Blue_2_Hide, &S::Blue_3_Hide, &S::Blue_4_Hide};
constexpr Member kDark[4] = {&S::Dark_1, &S::Dark_2, &S::Dark_3, &S::Dark_4};
constexpr Member kDarkHide[4] = {&S::Dark_1_Hide, &S::Dark_2_Hide, &S::Dark_3_Hide, &S::Dark_4_Hide};

}  // namespace

std::unique_ptr<engine::Scene> Level_Sence_2_2::scene() {
    return sceneWith<Level_Sence_2_2>();
}

std::unique_ptr<Level_Sence_2_2> Level_Sence_2_2::create() {
    return createLayer<Level_Sence_2_2>();
}

bool Level_Sence_2_2::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    setOnlyEnabled(&pumpEnabled);
    // 1 means the hint for that tool is still wanted; meeting the first spot of its group sets it
    // to 0.
    pumpHintDue = laserHintDue = creamHintDue = 1;
    darkDone1 = darkDone2 = darkDone3 = darkDone4 = false;

    readLayout();
    addBackground("L2_bg_03.png");
    yellowSpot1 = addSprite("L2_03_y_spot_01.png", {381, 391}, 5, "yellowSpot1");
    yellowSpot2 = addSprite("L2_03_y_spot_02.png", {244, 439}, 5, "yellowSpot2");
    yellowSpot3 = addSprite("L2_03_y_spot_03.png", {441, 587}, 5, "yellowSpot3");
    yellowSpot4 = addSprite("L2_03_y_spot_04.png", {588, 602}, 5, "yellowSpot4");
    yellowSpot5 = addSprite("L2_03_y_spot_05.png", {389, 750}, 5, "yellowSpot5");
    blueSpot1 = addSprite("L2_03_b_spot_01.png", {348, 505}, 5, "blueSpot1");
    blueSpot2 = addSprite("L2_03_b_spot_02.png", {514, 513}, 5, "blueSpot2");
    blueSpot3 = addSprite("L2_03_b_spot_03.png", {512, 675}, 5, "blueSpot3");
    blueSpot4 = addSprite("L2_03_b_spot_04.png", {385, 674}, 5, "blueSpot4");
    darkSpot1 = addSprite("L2_03_dark_spot_01.png", {312, 412}, 5, "darkSpot1");
    darkSpot2 = addSprite("L2_03_dark_spot_02.png", {438, 459}, 5, "darkSpot2");
    darkSpot3 = addSprite("L2_03_dark_spot_03.png", {514, 756}, 5, "darkSpot3");
    darkSpot4 = addSprite("L2_03_dark_spot_04.png", {355, 601}, 5, "darkSpot4");
    // The arrays let the treatment code reach spots by index, and their order must match the
    // callback tables above.
    yellowSpots_ = {yellowSpot1, yellowSpot2, yellowSpot3, yellowSpot4, yellowSpot5};
    blueSpots_ = {blueSpot1, blueSpot2, blueSpot3, blueSpot4};
    darkSpots_ = {darkSpot1, darkSpot2, darkSpot3, darkSpot4};
    // Pointers to this object's own flags, so they hold only as long as the layer stays where it
    // is in memory.
    darkDone_ = {&darkDone1, &darkDone2, &darkDone3, &darkDone4};

    auto flame = engine::ParticleSystem::create("Bluw_Fire.plist");
    flame->setName("laserFlame");
    flame->setPosition(kOutOfView);
    flame->setScale(layoutScale.x);
    // Name, position and scale are set beforehand because the move gives the particle system away;
    // later code goes through laserFlame.
    laserFlame = add(std::move(flame), 11);
    creamDabOne = addSprite("L2_03_cri_01.png", {355, 601}, 5, "creamDabOne");
    creamDabOne->setScale(0);
    creamDabTwo = addSprite("L2_03_cri_02.png", {355, 601}, 5, "creamDabTwo");
    creamDabTwo->setScale(0);
    // Tip spots behind the background travel with their tools: only their boxes count.
    pumpTip = addSprite("pimple_dott_2.png", {0, 0}, -1, "pumpTip");
    pumpTip->setPosition(kFar);
    laserTip = addSprite("pimple_dott_2.png", {0, 0}, -1, "laserTip");
    laserTip->setPosition(kFar);
    creamTip = addSprite("pimple_dott_2.png", {0, 0}, -1, "creamTip");
    creamTip->setPosition(kFar);
    toolTray = addSprite("L1_01_pnl.png", {384, 148}, 5, "toolTray");
    pumpTool = addSprite("L2_03_water_pump_desk_01.png", kPumpHome, 5, "pumpTool");
    pumpHeld = addSprite("L2_03_water_pump_01.png", kFar, 5, "pumpHeld");
    laserTool = addSprite("L2_03_lesar_desk_02.png", kLaserHome, 5, "laserTool");
    creamTool = addSprite("L2_03_crim_desk_03.png", kCreamHome, 5, "creamTool");
    creamHeld = addSprite("L2_03_crim_03.png", kCreamHome, 5, "creamHeld");
    creamHeld->setVisible(false);
    soiTool = addSprite("L2_03_soi_desk_04.png", {483, 212}, 5, "soiTool");
    patiTool = addSprite("L2_03_pati_desk_05.png", {610, 212}, 5, "patiTool");
    addMapCopy();    // row 29
    addHandHints();  // rows 30 and 31
    startAmbientSound();
    addSoundButton();  // row 32
    addMapButton();    // row 33

    addTouchListener();
    return true;
}

// Clears the three tool flags and then sets the given one, so tools open strictly one after
// another.
void Level_Sence_2_2::setOnlyEnabled(bool* flag) {
    pumpEnabled = laserEnabled = creamEnabled = false;
    if (flag) *flag = true;
}

void Level_Sence_2_2::hideHints() {
    handDown->setVisible(false);
    handRight->setVisible(false);
}

bool Level_Sence_2_2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    // Each pick-up points at the spots until the tool's tip has met spot 1.
    if (pumpEnabled && touches(pumpTool)) {
        // The held pump is a separate sprite, so the tray picture is hidden while it is in use.
        // The cream works the same way, but the laser is dragged as the tray sprite itself.
        pickTool(pumpHeld, 1);
        pumpTool->setVisible(false);
        if (pumpHintDue == 1) {
            handRight->setPosition(design(195, 427));
            handRight->setVisible(true);
            handDown->setVisible(false);
        }
    }
    if (laserEnabled && touches(laserTool)) {
        pickTool(laserTool, 2);
        if (laserHintDue == 1) {
            handRight->setPosition(design(298, 502));
            handRight->setVisible(true);
            handDown->setVisible(false);
        }
    }
    if (creamEnabled && touches(creamTool)) {
        pickTool(creamTool, 3);
        creamTool->setVisible(false);
        creamHeld->setVisible(true);
        if (creamHintDue == 1) {
            handRight->setPosition(design(289, 598));
            handRight->setVisible(true);
            handDown->setVisible(false);
        }
    }
    return true;
}

void Level_Sence_2_2::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    const Vec2 s = layoutScale;
    // Scales a design-unit distance by the layout and adds it to the finger's position, so tips
    // keep their place on the tool at any screen size.
    auto offset = [&](float dx, float dy) { return touchPoint + Vec2(dx * s.x, dy * s.y); };

    // The spot tests ignore the flags: a held tool treats its kind of spot,
    // and each spot its tip meets gets its timer.
    switch (activeTool) {
        case 1:
            pumpHeld->setPosition(offset(-100, -280));
            // The tip is moved before it is tested. That is why a release can leave it lying at
            // its last place: the next drag repositions it first.
            pumpTip->setPosition(offset(70, 105));
            armTreatments(pumpTip, yellowSpots_, kRed, pumpHintDue);
            break;
        case 2:
            laserTool->setPosition(touchPoint);
            laserFlame->setPosition(offset(1, 60));
            laserTip->setPosition(offset(0, 110));
            armTreatments(laserTip, blueSpots_, kBlue, laserHintDue);
            break;
        case 3:
            creamHeld->setPosition(touchPoint);
            creamTip->setPosition(offset(70, 40));
            armTreatments(creamTip, darkSpots_, kDark, creamHintDue);
            break;
        default:
            break;
    }
}

// Checks the tip against every spot in the group and schedules the treatment with the same index.
// treat must have at least as many entries as spots, since nothing checks its length. hintDue
// refers to the caller's own flag and is cleared here.
void Level_Sence_2_2::armTreatments(const engine::Node* tip, std::span<const engine::NodeRef<engine::Sprite>> spots,
                                    const Member* treat, int& hintDue) {
    for (size_t i = 0; i < spots.size(); ++i) {
        // No break after a hit: a tip that overlaps two spots arms both.
        if (!meet(tip, spots[i])) continue;
        if (i == 0) {
            hideHints();
            hintDue = 0;
        }
        scheduleOnce(treat[i], 0.1f);
    }
}

void Level_Sence_2_2::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

// Returns the held tool to the tray when its finger lifts. A treatment that was already armed
// still runs afterwards and poses the tool itself.
void Level_Sence_2_2::releaseActiveTool() {
    switch (activeTool) {
        case 1:
            pumpTool->setVisible(true);
            pumpHeld->setPosition(design(kFar.x, kFar.y));
            pumpTool->setPosition(design(kPumpHome.x, kPumpHome.y));
            break;
        case 2:
            laserTool->setPosition(design(kLaserHome.x, kLaserHome.y));
            laserFlame->setPosition(kOutOfView);
            break;
        case 3:
            creamTool->setVisible(true);
            // Uses setPosition without design(), since kOutOfView is already in scene units.
            creamHeld->setPosition(kOutOfView);  // stays shown, out of view
            creamTool->setPosition(design(kCreamHome.x, kCreamHome.y));
            laserFlame->setPosition(kOutOfView);
            break;
        default:
            break;
    }
    activeTool = 0;
}

// --- the treatments ------------------------------------------------------------
// A treatment's lock swallows the touch that started it, so its hide member
// lets go of the tool: the next touch must not drag it from anywhere.

void Level_Sence_2_2::red(int n) {
    // Plays the pump treatment for yellow spot n, from 1 to 5. The shrink and the timer to the
    // hide member both last 1.5 seconds.
    playSound("water.mp3");
    // The hold is made from the group (0 for red, 1 for blue, 2 for dark) and the spot number; the
    // hide method must pass the same pair to undo it.
    lockTouches(holdOf(0, n));
    pumpHeld->setPosition(design(kPumpAt[n - 1].x, kPumpAt[n - 1].y));
    yellowSpots_[n - 1]->runAction(engine::ScaleTo::create(1.5f, 0));
    scheduleOnce(kRedHide[n - 1], 1.5f);
}

void Level_Sence_2_2::redHide(int n) {
    // The shrunken spot is also moved away, so a later drag cannot meet it and treat it again.
    yellowSpots_[n - 1]->setPosition(design(kFar.x, kFar.y));
    pumpHeld->setPosition(design(kFar.x, kFar.y));
    pumpTool->setPosition(design(kPumpHome.x, kPumpHome.y));
    pumpTool->setVisible(true);
    unlockTouches(holdOf(0, n));
    activeTool = 0;
    // Spot 5 is the one that closes the pump step and points the hand at the laser.
    if (n == 5) {
        setOnlyEnabled(&laserEnabled);
        handDown->setPosition(design(253, 315));
        handDown->setVisible(true);
        handRight->setVisible(false);
    }
}

// Plays the laser treatment for blue spot n, from 1 to 4, in the same pattern as red but with the
// flame placed on the tool.
void Level_Sence_2_2::blue(int n) {
    playSound("laser.mp3");
    lockTouches(holdOf(1, n));
    laserTool->setPosition(design(kLaserAt[n - 1].x, kLaserAt[n - 1].y));
    blueSpots_[n - 1]->runAction(engine::ScaleTo::create(1.5f, 0));
    // The flame sits at the laser's tip, in scene units.
    const Vec2 at = laserTool->getPosition();
    // Keeps x and stretches y by 1175 / 1024, so a laser at y 512 gets its flame at 587.5.
    laserFlame->setPosition(at.x, at.y * 1175 / 1024);
    scheduleOnce(kBlueHide[n - 1], 1.5f);
}

void Level_Sence_2_2::blueHide(int n) {
    blueSpots_[n - 1]->setPosition(design(kFar.x, kFar.y));
    laserTool->setPosition(design(kLaserHome.x, kLaserHome.y));
    laserTool->setVisible(true);
    unlockTouches(holdOf(1, n));
    activeTool = 0;
    // The flame is put out of view rather than stopped, ready for the next spot.
    laserFlame->setPosition(kOutOfView);
    if (n == 4) {
        setOnlyEnabled(&creamEnabled);
        handDown->setPosition(design(370, 315));
        handDown->setVisible(true);
        handRight->setVisible(false);
    }
}

// Covers dark spot n with two cream dabs, from 1 to 4. Unlike red and blue, the spot itself is not
// shrunk; it stays until darkHide moves it away.
void Level_Sence_2_2::dark(int n) {
    playSound("injection.mp3");
    if (n == 1) {
        hideHints();
        creamHintDue = 0;
    }
    lockTouches(holdOf(2, n));
    creamHeld->setPosition(design(kCreamAt[n - 1].x, kCreamAt[n - 1].y));
    // If the finger lifted before the timer fired, the release has already shown the tray picture
    // again, so it is hidden once more.
    creamTool->setVisible(false);
    engine::Sprite* dabs[] = {creamDabOne, creamDabTwo};
    for (int i = 0; i < 2; ++i) {
        dabs[i]->setPosition(design(kDabsAt[n - 1][i].x, kDabsAt[n - 1][i].y));
        // From wherever the last shrink left them, to 1 (not the layout scale).
        dabs[i]->stopAllActions();
        // The dabs are full size after 0.5 seconds and stay so for another second until darkHide
        // shrinks them.
        dabs[i]->runAction(engine::ScaleTo::create(0.5f, 1));
    }
    scheduleOnce(kDarkHide[n - 1], 1.5f);
}

// Shrinks the dabs, removes the spot and puts the cream back. The shrink goes on for half a second
// after touches are unlocked, so the next dark call can interrupt it.
void Level_Sence_2_2::darkHide(int n) {
    creamDabOne->runAction(engine::ScaleTo::create(0.5f, 0));
    creamDabTwo->runAction(engine::ScaleTo::create(0.5f, 0));
    darkSpots_[n - 1]->setPosition(design(kFar.x, kFar.y));
    creamTool->setPosition(design(kCreamHome.x, kCreamHome.y));
    creamTool->setVisible(true);
    creamHeld->setPosition(kOutOfView);
    unlockTouches(holdOf(2, n));
    activeTool = 0;
    *darkDone_[n - 1] = true;
    // Asked after every dark spot; it does nothing until the last of the four is marked.
    GoNext();
}

// Leaves the scene once all four dark spots are done, in whatever order they were treated.
void Level_Sence_2_2::GoNext() {
    if (!(darkDone1 && darkDone2 && darkDone3 && darkDone4)) return;
    playSound("Complete.wav");
    playSound("good job.mp3");
    // The next scene is looked up by name. If the registry returns nothing, a warning is logged
    // and this scene stays up.
    if (auto next = engine::SceneRegistry::instance().create("Level_Sence_2_3"))
        engine::Director::getInstance()->replaceScene(std::move(next), 1.0f);
    else
        engine::warn("no scene named %s", "Level_Sence_2_3");
}
