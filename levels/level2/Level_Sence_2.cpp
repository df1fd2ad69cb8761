/*
 * Runs a check-up as a chain of drag steps in which one enable flag at a time decides which tray
 * tool can be picked up. onTouchBegan picks a tool and its number, onTouchMoved drags it and tests
 * it against its target, and onTouchEnded sends tools 1 to 4 home. The toti, scanner and lamp
 * steps finish on contact. The injection and the bp machine only become ready on contact and then
 * need repeated presses, counted in pressInjection and tapPump. Each finished step enables the
 * next one, and the lamp's hit schedules the completion.
 */
#include "levels/level2/Level_Sence_2.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

// Ties scene() to the class name, so that code holding only the string can build this scene
// through SceneRegistry, the way GoNext in Level_Sence_2_2 asks for its successor.
REGISTER_SCENE(Level_Sence_2, Level_Sence_2::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kInjectionHome{148, 204};
constexpr Vec2 kBpMachineHome{299, 202};
constexpr Vec2 kTotiHome{460, 123};
constexpr Vec2 kScannerHome{601, 141};
constexpr Vec2 kFar{10000, 10000};
// The scanner hangs below the finger, the lamp is held by its far end.
constexpr Vec2 kScannerGrip{0, -280};
// Grips are in design units, and onTouchMoved multiplies them by layoutScale. At scale 1 a finger
// at (184, 449) puts the lamp at (384, 449), right on lightSpot.
constexpr Vec2 kLightGrip{200, 0};
}  // namespace

std::unique_ptr<engine::Scene> Level_Sence_2::scene() {
    return sceneWith<Level_Sence_2>();
}

std::unique_ptr<Level_Sence_2> Level_Sence_2::create() {
    return createLayer<Level_Sence_2>();
}

bool Level_Sence_2::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    // The injection is the only way into the chain; the other four flags are turned on by the step
    // before them.
    setOnlyEnabled(&injectionEnabled);
    injectionReady = 0;
    injectionPresses = 0;
    bpMachineReady = 0;
    pumpPresses = 0;

    readLayout();
    addBackground("L2_bg_01.png");
    body = addSprite("L2_body.png", {380, 437}, 0, "body");
    eyeBlink = addSprite("L2_eye_01.png", {378, 772}, 2, "eyeBlink");
    eyeBlink->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromPattern("L2_eye_0%d.png", 1, 2, 1.2f, 2, true))));
    eyeReact = addSprite("L2_eye_02.png", {377, 775}, 0, "eyeReact");
    eyeReact->setVisible(false);
    eyebrowRest = addSprite("L2_eye_brow_01.png", {376, 785}, 0, "eyebrowRest");
    eyebrowReact = addSprite("L2_eye_brow_02.png", {376, 795}, 0, "eyebrowReact");
    eyebrowReact->setVisible(false);
    hair = addSprite("L2_hair.png", {374, 740}, 5, "hair");
    cumbal = addSprite("L2_cumbal.png", {378, 438}, 5, "cumbal");
    lipsRest = addSprite("L2_lips_01.png", {377, 713}, 0, "lipsRest");
    lipsReact = addSprite("L2_lips_02.png", {377, 713}, 0, "lipsReact");
    lipsReact->setVisible(false);
    // The first three sprites are the resting face and the last three the reacting one. This has
    // to wait until all six exist, and the reacting three start hidden to match the resting state.
    face = {{eyeBlink, eyebrowRest, lipsRest}, {eyeReact, eyebrowReact, lipsReact}};
    toolTray = addSprite("L2_penal.png", {384, 148}, 5, "toolTray");
    injectionTool = addSprite("L1_injection_desk_03.png", kInjectionHome, 5, "injectionTool");
    injection = addSprite("L1_injection_01.png", {147, 518}, 5, "injection");
    // Hidden by scale rather than by visibility: the hit in onTouchMoved brings it up with
    // setScale(1), and pressInjection later puts it away with setVisible(false).
    injection->setScale(0);
    bpMachineTool = addSprite("L2_bp_machine_desk_02.png", kBpMachineHome, 5, "bpMachineTool");
    bpMachine = addSprite("L2_bp_machine02.png", {490, 409}, 5, "bpMachine");
    bpMachine->setScale(0);
    totiTool = addSprite("L2_toti_desk_03.png", kTotiHome, 5, "totiTool");
    toti = addSprite("L2_toti_03.png", {215, 266}, 4, "toti");
    toti->setVisible(false);
    scannerTool = addSprite("L2_scaner_desk_04.png", kScannerHome, 5, "scannerTool");
    scannerHeld = addSprite("L2_scaner.png", kFar, 5, "scannerHeld");
    scannerHeld->setVisible(false);
    scannerPlaced = addSprite("L2_scaner.png", {378, 370}, 5, "scannerPlaced");
    scannerPlaced->setVisible(false);
    lightTool = addSprite("L1_light.png", {910, 846}, 5, "lightTool");
    // One ring serves three steps. It starts at the injection's target, and onTouchBegan moves it
    // for the bp machine and the toti.
    injectionMark = addRing({221, 489}, 0, "injectionMark");
    // Hit spots behind the background: only their boxes count.
    bpSpot = addSprite("pimple_dott_2.png", {542, 445}, -1, "bpSpot");
    totiSpot = addSprite("pimple_dott_2.png", {213, 364}, -1, "totiSpot");
    scanSpot = addSprite("pimple_dott_2.png", {378, 706}, -1, "scanSpot");
    lightSpot = addSprite("pimple_dott_2.png", {384, 449}, -1, "lightSpot");
    meterBack = addSprite("L2_miter_bg_04.png", {83, 450}, 0, "meterBack");
    meterBack->setVisible(false);
    meterColumn = addSprite("L2_pati_04.png", {83.532295f, 375.192902f}, 0, "meterColumn");
    meterColumn->setVisible(false);
    meterColumn->setAnchorPoint(Vec2(0.5f, 0));  // grows up from its bottom edge
    // Width follows the layout while height starts at zero, so the column is empty when the meter
    // appears. tapPump changes the y scale only.
    meterColumn->setScale(layoutScale.x, 0);
    meterFront = addSprite("L2_miter_singing_04.png", {84.612915f, 437.220764f}, 0, "meterFront");
    meterFront->setVisible(false);
    pumpMark = addSprite("L2_mark_01.png", {429, 427}, 100, "pumpMark");
    pumpMark->setScale(0);
    pumpMark->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
    addMapCopy();    // row 31
    addHandHints();  // rows 32 and 33
    startAmbientSound();
    addSoundButton();  // row 34
    addMapButton();    // row 35

    addTouchListener();
    return true;
}

// Clears all five flags before setting the given one, which keeps at most one tool available. flag
// must point to one of this object's own flags, or be null to disable every tool, as after the
// lamp.
void Level_Sence_2::setOnlyEnabled(bool* flag) {
    injectionEnabled = bpMachineEnabled = totiEnabled = scannerEnabled = lightEnabled = false;
    if (flag) *flag = true;
}

bool Level_Sence_2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    // The numbers given to pickTool (1 to 5) are those the switch in onTouchMoved and the ranges
    // in releaseActiveTool go by, so they have to change together.
    if (injectionEnabled && touches(injectionTool)) {
        injectionMark->setVisible(true);
        pickTool(injectionTool, 1);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    if (bpMachineEnabled && touches(bpMachineTool)) {
        injectionMark->setVisible(true);
        // The ring is only a visual guide from here on: the bp machine and the toti are tested
        // against bpSpot and totiSpot, which lie within two units of where the ring is put.
        injectionMark->setPosition(design(541, 447));
        pickTool(bpMachineTool, 2);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    if (totiEnabled && touches(totiTool)) {
        injectionMark->setVisible(true);
        injectionMark->setPosition(design(215, 366));
        pickTool(totiTool, 3);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    if (scannerEnabled && touches(scannerTool)) {
        pickTool(scannerTool, 4);
        // The tray picture gives way to scannerHeld, which is still parked at kFar and comes into
        // view with the first move.
        scannerTool->setVisible(false);
        scannerHeld->setVisible(true);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    if (lightEnabled && touches(lightTool)) {
        pickTool(lightTool, 5);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    return true;
}

void Level_Sence_2::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    const Vec2 s = layoutScale;

    // A tool stays held after its hit, so every move that still meets the
    // target repeats the hit, sound included.
    switch (activeTool) {
        case 1:
            injectionTool->setPosition(touchPoint);
            // Unlike the other tools, the injection is tested against the ring itself, so the ring
            // must still be at its first position during this step.
            if (meet(injectionTool, injectionMark)) {
                playSound("haaa.mp3");
                face.showReacting();
                injectionTool->setScale(0);
                injection->setScale(1);
                injectionMark->setVisible(false);
                // Only arms the presses. The bp machine stays disabled until pressInjection has
                // counted its way through.
                injectionReady = 1;
            }
            break;
        case 2:
            bpMachineTool->setPosition(touchPoint);
            if (meet(bpMachineTool, bpSpot)) {
                playSound("Mixup.mp3");
                face.showReacting();
                bpMachineTool->setScale(0);
                bpMachine->setScale(1);
                injectionMark->setVisible(false);
                meterBack->setVisible(true);
                meterColumn->setVisible(true);
                meterFront->setVisible(true);
                // From here touches that end on pumpMark count as pump taps, because onTouchEnded
                // checks bpMachineReady.
                pumpMark->setScale(1);
                bpMachineReady = 1;
            }
            break;
        case 3:
            totiTool->setPosition(touchPoint);
            if (meet(totiTool, totiSpot)) {
                playSound("Mixup.mp3");
                totiTool->setScale(0);
                toti->setVisible(true);
                face.showReacting();
                injectionMark->setVisible(false);
                // The toti needs no presses, so contact alone opens the scanner step. The shrunken
                // tool is still held and goes home when the finger lifts.
                setOnlyEnabled(&scannerEnabled);
                handDown->setPosition(design(596, 315));
                handDown->setVisible(true);
                handRight->setVisible(false);
            }
            break;
        case 4:
            // At scale 1 a finger at (378, 986) puts the scanner at (378, 706), which is where
            // scanSpot sits.
            scannerHeld->setPosition(touchPoint + Vec2(kScannerGrip.x * s.x, kScannerGrip.y * s.y));
            if (meet(scannerHeld, scanSpot)) {
                playSound("Mixup.mp3");
                // Scale zero keeps the tray picture gone for good: releaseActiveTool makes it
                // visible again when the finger lifts, but does not restore its scale.
                scannerTool->setScale(0);
                face.showReacting();
                setOnlyEnabled(&lightEnabled);
                scannerHeld->setVisible(false);
                scannerPlaced->setVisible(true);
                handRight->setPosition(design(544, 802));
                handRight->setVisible(true);
                handDown->setVisible(false);
            }
            break;
        case 5:
            lightTool->setPosition(touchPoint + Vec2(kLightGrip.x * s.x, kLightGrip.y * s.y));
            if (meet(lightTool, lightSpot)) {
                playSound("Mixup.mp3");
                lightTool->setPosition(design(635, 518));
                face.showReacting();
                // Null turns every flag off, so no tool can be picked up while the completion is
                // pending.
                setOnlyEnabled(nullptr);
                // Let go of the lamp here: it stays by the patient, and no
                // later move can carry it back to the spot for a second panel.
                activeTool = 0;
                scheduleCompletion();
                addStars(382, 664);
            }
            break;
        default:
            break;
    }
}

void Level_Sence_2::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    // Releasing comes before the press checks because it puts the face to rest. The other way
    // round, the reaction shown by pressInjection or tapPump would be wiped out within the same
    // touch.
    if (toolFinger) releaseActiveTool();

    // The touch up that drops a tool counts as a press or a tap too.
    if (injectionReady == 1 && !injectionFinished && touches(injection)) pressInjection();
    if (bpMachineReady == 1 && touches(pumpMark)) tapPump();
}

// Sends the held tool back to its tray position and rests the face. Positions go through design()
// because the home constants are in design units. Scales are left alone, so a tool shrunk by its
// hit stays out of sight at home until a later step restores it.
void Level_Sence_2::releaseActiveTool() {
    engine::Sprite* tools[] = {injectionTool, bpMachineTool, totiTool};
    const Vec2 homes[] = {kInjectionHome, kBpMachineHome, kTotiHome};
    if (activeTool >= 1 && activeTool <= 3) {
        // Tool numbers start at 1 and the arrays at 0. Both arrays must keep the same order as the
        // numbers used in onTouchBegan.
        const int k = activeTool - 1;
        tools[k]->setPosition(design(homes[k].x, homes[k].y));
        activeTool = 0;
        face.showResting();
    } else if (activeTool == 4) {
        scannerTool->setPosition(design(kScannerHome.x, kScannerHome.y));
        scannerTool->setVisible(true);
        // Parked far away instead of hidden, so it cannot meet scanSpot until the next drag moves
        // it.
        scannerHeld->setPosition(design(kFar.x, kFar.y));
        activeTool = 0;
        face.showResting();
    }
}

// Presses 1 to 4 show pictures 01 to 04, and the fifth ends the step. The first press therefore
// keeps the picture that init loaded, and the change is first seen on the second.
void Level_Sence_2::pressInjection() {
    face.showReacting();
    injectionPresses += 1;
    engine::log("int_Injection = %d", injectionPresses);
    static const char* kPictures[] = {"L1_injection_01.png", "L1_injection_02.png", "L1_injection_03.png",
                                      "L1_injection_04.png"};
    if (injectionPresses <= 4) {
        injection->setTexture(kPictures[injectionPresses - 1]);
        return;
    }
    // The fifth press leaves the count at 4, the last picture's number; injectionFinished is what
    // stops further presses.
    injectionPresses = 4;
    injectionFinished = true;
    // Undoes the scale zero set by the hit, so the tool is back on the tray.
    injectionTool->setScale(1);
    injection->setVisible(false);
    face.showResting();
    addStars(226, 496);
    handDown->setPosition(design(291, 315));
    handDown->setVisible(true);
    handRight->setVisible(false);
    setOnlyEnabled(&bpMachineEnabled);
}

// Taps 1 to 10 fill the meter and the eleventh closes the step, so the player sees a full column
// before it disappears.
void Level_Sence_2::tapPump() {
    playSound("button.mp3");
    face.showReacting();
    pumpPresses += 1;
    engine::log("int_Injection = %d", pumpPresses);
    if (pumpPresses <= 10) {
        // Each tap adds a tenth of the full height: tap 3 gives 0.3 of layoutScale.y and tap 10
        // all of it. The cast keeps the division from being done in whole numbers.
        meterColumn->setScaleY(layoutScale.y * static_cast<float>(pumpPresses) / 10);
        return;
    }
    // The finish may run only once. Repeating it would enable the toti again after the scene had
    // moved on to the scanner or the lamp.
    if (pumpPresses > 11) return;
    bpMachineTool->setScale(1);
    bpMachine->setScale(0);
    bpMachineTool->setPosition(design(kBpMachineHome.x, kBpMachineHome.y));
    face.showResting();
    addStars(541, 445);
    handDown->setPosition(design(460, 315));
    handDown->setVisible(true);
    handRight->setVisible(false);
    meterBack->setVisible(false);
    meterColumn->setVisible(false);
    meterFront->setVisible(false);
    setOnlyEnabled(&totiEnabled);
    // Takes the pump button off the screen; bpMachineReady itself is never cleared, so the count
    // check above stays the real guard.
    pumpMark->setScale(0);
}
