#include "levels/level4/Level_Scene_4.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Scene_4, Level_Scene_4::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kBpHome{148, 204};
constexpr Vec2 kEcgHome{236, 250};
constexpr Vec2 kThermometerHome{409, 204};
// Where the pump ring waits for the ECG lead, from the eleventh press on.
constexpr Vec2 kEcgTarget{380, 440};
// Where both monitors stand.
constexpr Vec2 kMonitorAt{668, 489};
constexpr Vec2 kTotiSpot{211, 395};
constexpr Vec2 kFaceSpot{375, 751};
// Ten presses fill the meter and the eleventh closes the step.
constexpr int kPumpsToFinish = 11;
}  // namespace

std::unique_ptr<engine::Scene> Level_Scene_4::scene() {
    return sceneWith<Level_Scene_4>();
}

std::unique_ptr<Level_Scene_4> Level_Scene_4::create() {
    return createLayer<Level_Scene_4>();
}

// The list is closed: a new step code gives false until it gets a case here.
bool Level_Scene_4::isToolCode(int code) const {
    switch (code) {
        case kNothingHeld:
        case kMachineHeld:
        case kEcg:
        case kEcgTrace:
        case kThermometer:
        case kReading:
        case kToti:
        case kTotiApplied:
        case kMask:
        case kClock:
            return true;
        default:
            return false;
    }
}

bool Level_Scene_4::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = kNothingHeld;
    bpEnabled = true;
    pumpReady = 0;
    pumpPresses = 0;
    ecgSoundId = xraySoundId = clockSoundId = 0;
    ecgSoundPlaying = xraySoundPlaying = clockSoundPlaying = 0;

    readLayout();
    addBackground("L4_bg_01.png");
    body = addSprite("L4_body.png", {380, 437}, 0, "body");
    eyeBlink = addSprite("L1_eye_01.png", {376, 773}, 2, "eyeBlink");
    eyeBlink->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromPattern("L1_eye_0%d.png", 1, 2, 1.2f, 2, true))));
    eyeRest = addSprite("L1_eye_01.png", {376, 773}, 0, "eyeRest");
    eyeRest->setVisible(false);
    eyeReact = addSprite("L1_eye_02.png", {376, 773}, 0, "eyeReact");
    eyeReact->setVisible(false);
    eyebrowRest = addSprite("L1_eyebrow_01.png", {374, 785}, 0, "eyebrowRest");
    eyebrowReact = addSprite("L1_eyebrow_02.png", {374, 785}, 0, "eyebrowReact");
    eyebrowReact->setVisible(false);
    hair = addSprite("L4_hair.png", {374, 740}, 5, "hair");
    lipsRest = addSprite("L4_lips_01.png", {376, 714}, 0, "lipsRest");
    lipsReact = addSprite("L4_lips_02.png", {378, 714}, 0, "lipsReact");
    lipsReact->setVisible(false);
    face = {{eyeRest, eyebrowRest, lipsRest, eyeBlink}, {eyeReact, eyebrowReact, lipsReact}};
    toolTray = addSprite("L4_01_penal.png", {384, 148}, 5, "toolTray");
    bpTool = addSprite("L4_bp_machine_desk_01.png", kBpHome, 5, "bpTool");
    bpMachine = addSprite("L4_bp_machine01.png", {490, 404}, 5, "bpMachine");
    bpMachine->setVisible(false);
    ecgLead = addSprite("L4_01_ecg_wayar.png", kEcgHome, 5, "ecgLead");
    ecgLead->setAnchorPoint(Vec2(0, 1));  // hangs from the finger by its clip
    thermometerTool = addSprite("L4_thermometer_desk_03.png", kThermometerHome, 5, "thermometerTool");
    thermometer = addSprite("L4_03_thermometer.png", kThermometerHome, 5, "thermometer");
    thermometer->setVisible(false);
    totiTool = addSprite("L4_toti_desk_03.png", {484, 253}, 5, "totiTool");
    // Anchored at its top left corner, so the picture extends right and down from the finger. The
    // mask below is anchored alike, which also decides where its box lies in the point test.
    totiTool->setAnchorPoint(Vec2(0, 1));
    toti = addSprite("L4_toti_04.png", {215, 263}, 5, "toti");
    toti->setVisible(false);
    maskTool = addSprite("L4_oksijan_mask_05.png", {540, 255}, 5, "maskTool");
    maskTool->setAnchorPoint(Vec2(0, 1));
    mask = addSprite("L4_oksijan_mask_05.png", {458, 386}, 5, "mask");
    mask->setVisible(false);
    lampPipe = addSprite("L4_light_pip.png", {448, 941}, 0, "lampPipe");
    lamp = addSprite("L4_light.png", {568, 744}, 0, "lamp");
    addHandDown();  // row 23
    pumpMark = addRing({426, 422}, 5001, "pumpMark");
    meterBack = addSprite("L2_miter_bg_04.png", {83, 450}, 0, "meterBack");
    meterBack->setVisible(false);
    meterFill = addSprite("L2_pati_04.png", {83.532295f, 375.192902f}, 0, "meterFill");
    meterFill->setVisible(false);
    meterFill->setAnchorPoint(Vec2(0.5f, 0));  // the column grows from its foot
    // Starts empty; pumpPressed raises it by a tenth of the full height per press.
    meterFill->setScaleY(0);
    meterOverlay = addSprite("L2_miter_singing_04.png", {84.612915f, 437.220764f}, 0, "meterOverlay");
    meterOverlay->setVisible(false);
    addHandRight();  // row 28
    // Only its position and box matter. It stands here for the thermometer, moves to kTotiSpot for
    // the toti and to kFaceSpot for the mask.
    hiddenTarget = addSprite("pimple_dott_2.png", {421, 832}, 10000, "hiddenTarget");
    hiddenTarget->setVisible(false);
    targetMark = addRing({541, 451}, 50, "targetMark");
    addMapCopy();  // row 31
    startAmbientSound();
    addSoundButton();  // row 32
    addMapButton();    // row 33

    addTouchListener();
    return true;
}

void Level_Scene_4::place(engine::Node* node, float x, float y) {
    node->setPosition(design(x, y));
}

void Level_Scene_4::showRestingFace(bool eyeRestToo) {
    face.showResting();
    // Must follow showResting, so that the argument has the last word on the still eyes. Touch up
    // and the pump pass false, the methods that close a step pass true.
    eyeRest->setVisible(eyeRestToo);
}

void Level_Scene_4::showReactingFace() {
    face.showReacting();
}

engine::Sprite* Level_Scene_4::addMonitor(const char* first, const char* pattern, int frames, const char* member) {
    auto monitor = engine::Sprite::create(first);
    monitor->setName(member);
    // Plays once, unlike the blink. Seven ECG frames at 0.5 seconds fill the 3.5 seconds until
    // Monitor_Display; the five thermometer frames end 1.5 seconds before Thrmo_Completed.
    monitor->runAction(engine::Animate::create(engine::Animation::fromPattern(pattern, 1, frames, 0.5f, 1, false)));
    monitor->setPosition(design(kMonitorAt.x, kMonitorAt.y));
    monitor->setScale(layoutScale.x, layoutScale.y);
    return add(std::move(monitor), 2);
}

bool Level_Scene_4::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    if (bpEnabled && touches(bpTool)) {
        holdTool(kMachineHeld);
        handDown->setVisible(false);
        targetMark->setVisible(true);
    }
    // The ring keeps its box while hidden, so presses count on after the pump.
    if (pumpReady == 1000 && touches(pumpMark)) pumpPressed();
    return true;
}

void Level_Scene_4::pumpPressed() {
    // Tested before the count goes up, so the eleventh press still sounds; later ones only show
    // the face and are logged.
    if (pumpPresses <= 10) playSound("button.mp3");
    showReactingFace();
    pumpPresses += 1;
    engine::log("int_Injection = %d", pumpPresses);

    const int n = pumpPresses;
    if (n <= 10) {
        const float sy = layoutScale.y;
        // Press 3 gives 0.3 of the full height. The cases for 5 and 10 give the same 0.5 and 1.0
        // as the division; 10.0 keeps that division from being done in integers.
        if (n == 5)
            meterFill->setScaleY(sy * 0.5f);
        else if (n == 10)
            meterFill->setScaleY(sy * 1.0f);
        else
            meterFill->setScaleY((float)((double)sy * (n / 10.0)));
    } else if (n == kPumpsToFinish) {
        ecgLead->setScale(1);
        pumpMark->setVisible(true);
        // The pump ring becomes the target of the ECG lead. It keeps its box, so a touch there
        // still reaches pumpPressed, but counts above eleven match neither branch.
        place(pumpMark, kEcgTarget.x, kEcgTarget.y);
        showRestingFace(false);
        addStars(540, 409);
        meterBack->setVisible(false);
        meterFill->setVisible(false);
        meterOverlay->setVisible(false);
        bpMachine->setVisible(false);
        bpTool->setVisible(true);
        place(bpTool, kBpHome.x, kBpHome.y);
        // Set during touch began, so moving the same finger on already drags the ECG lead.
        activeTool = kEcg;
        handDown->setVisible(true);
        place(handDown, 300, 315);
    }
}

void Level_Scene_4::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    // The branches are separate tests, yet one move serves one tool: the code set on contact is a
    // waiting code that no later branch matches.
    if (activeTool == kMachineHeld) {
        bpTool->setPosition(touchPoint);
        // activeTool stays until the touch up: further moves repeat this alike.
        if (meet(bpTool, targetMark)) {
            bpMachine->setVisible(true);
            targetMark->setVisible(false);
            bpTool->setVisible(false);
            pumpMark->setVisible(true);
            // Opens the press test in onTouchBegan, which compares with this exact value. It is
            // not reset afterwards.
            pumpReady = 1000;
            meterBack->setVisible(true);
            meterOverlay->setVisible(true);
            meterFill->setVisible(true);
            showReactingFace();
            bpEnabled = false;
        }
    }
    if (activeTool == kEcg) {
        ecgLead->setPosition(touchPoint);
        // Raised from depth 5 to 10, so the lead is drawn over the tray and the tools while it is
        // dragged.
        reorderChild(ecgLead, 10);
        handDown->setVisible(false);
        pumpMark->setVisible(true);
        place(pumpMark, kEcgTarget.x, kEcgTarget.y);
        if (meet(ecgLead, pumpMark)) {
            pumpMark->setVisible(false);
            // Leaving kEcg on the first contact makes sure that one monitor is created and the
            // sound loop is started once.
            activeTool = kEcgTrace;
            startLoop("ecg.mp3", ecgSoundId, ecgSoundPlaying);
            ecgMonitor = addMonitor("L4_01_ecg_monitar_01.png", "L4_01_ecg_monitar_0%d.png", 7, "ecgMonitor");
            showReactingFace();
            scheduleOnce(&Level_Scene_4::Monitor_Display, 3.5f);
        }
    }
    if (activeTool == kThermometer) {
        // The tray picture is exchanged for the held one on the first move, not on touch, since no
        // pick comes before it.
        thermometer->setVisible(true);
        thermometerTool->setVisible(false);
        thermometer->setPosition(touchPoint);
        handRight->setVisible(false);
        handDown->setVisible(false);
        targetMark->setVisible(true);
        // The ring is what the player sees; the test uses hiddenTarget, which stands 29 units
        // higher, at y 832.
        place(targetMark, 420, 803);
        if (meet(thermometer, hiddenTarget)) {
            startLoop("xray.mp3", xraySoundId, xraySoundPlaying);
            targetMark->setVisible(false);
            activeTool = kReading;
            thermometerReading = addMonitor("point_01.png", "point_0%d.png", 5, "thermometerReading");
            showReactingFace();
            scheduleOnce(&Level_Scene_4::Thrmo_Completed, 4.0f);
        }
    }
    if (activeTool == kToti) {
        totiTool->setPosition(touchPoint);
        handDown->setVisible(false);
        if (meet(totiTool, hiddenTarget)) {
            totiTool->setVisible(false);
            toti->setVisible(true);
            targetMark->setVisible(false);
            // Further moves find no branch, so the toti cannot be applied twice in the two seconds
            // before Tool4_Completed.
            activeTool = kTotiApplied;
            addStars(kTotiSpot.x, kTotiSpot.y);
            showReactingFace();
            playSound("Mixup.mp3");
            scheduleOnce(&Level_Scene_4::Tool4_Completed, 2.0f);
        }
    }
    if (activeTool == kMask) {
        maskTool->setPosition(touchPoint);
        handDown->setVisible(false);
        handRight->setVisible(false);
        // Thrmo_Completed left the target at kTotiSpot, so it has to be moved before the test
        // below.
        place(hiddenTarget, kFaceSpot.x, kFaceSpot.y);
        // A point test: the mask must cover the spot between eyes and mouth.
        if (maskTool->getBoundingBox().containsPoint(hiddenTarget->getPosition())) {
            playSound("Mixup.mp3");
            activeTool = kClock;
            maskTool->setVisible(false);
            mask->setVisible(true);
            showReactingFace();
            scheduleOnce(&Level_Scene_4::Clock_Method, 1.0f);
        }
    }
}

void Level_Scene_4::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

void Level_Scene_4::releaseActiveTool() {
    // The toti and the mask stay where they were let go.
    switch (activeTool) {
        case kMachineHeld:
            place(bpTool, kBpHome.x, kBpHome.y);
            activeTool = kNothingHeld;
            showRestingFace(false);
            break;
        case kEcg:
            place(ecgLead, kEcgHome.x, kEcgHome.y);
            showRestingFace(false);
            break;
        case kThermometer:
            place(thermometer, kThermometerHome.x, kThermometerHome.y);
            showRestingFace(false);
            break;
        default:
            break;
    }
}

void Level_Scene_4::Monitor_Display() {
    ecgMonitor->setScale(0);
    place(ecgLead, kEcgHome.x, kEcgHome.y);
    // Opens the thermometer step; until now drags were ignored under kEcgTrace.
    activeTool = kThermometer;
    showRestingFace(true);
    handDown->setVisible(true);
    place(handDown, 400, 315);
    handRight->setVisible(true);
    addStars(381, 441);
    stopLoop(ecgSoundId, ecgSoundPlaying);
}

void Level_Scene_4::Thrmo_Completed() {
    activeTool = kToti;
    // Target and ring go to the same spot here, before the first drag of the toti can be tested.
    place(hiddenTarget, kTotiSpot.x, kTotiSpot.y);
    showRestingFace(true);
    thermometerReading->setScale(0);
    thermometerTool->setVisible(true);
    thermometer->setVisible(false);
    handDown->setVisible(true);
    place(handDown, 500, 315);
    targetMark->setVisible(true);
    place(targetMark, kTotiSpot.x, kTotiSpot.y);
    addStars(375, 788);
    stopLoop(xraySoundId, xraySoundPlaying);
}

void Level_Scene_4::Tool4_Completed() {
    // Neither target nor ring is moved here; the mask branch of onTouchMoved places the target
    // itself.
    activeTool = kMask;
    handDown->setVisible(true);
    place(handDown, 600, 315);
    handRight->setVisible(true);
    place(handRight, 246, 750);
    showRestingFace(true);
}

void Level_Scene_4::Clock_Method() {
    startLoop("clock.mp3", clockSoundId, clockSoundPlaying);
    clockBody = addSprite("clock.png", {384, 512}, 100, "clockBody");
    // Body and hand are hidden only until turnClockHand shows them at the end of this method.
    clockBody->setVisible(false);
    clockFace = addSprite("clock_01.png", {359, 499}, 100, "clockFace");
    clockFaceLate = addSprite("clock_01_2.png", {362, 515}, 100, "clockFaceLate");
    clockFaceLate->setVisible(false);
    clockHand = addSprite("clock_02.png", {387, 502}, 100, "clockHand");
    clockHand->setAnchorPoint(Vec2(0.5f, 0));  // turns on its foot
    clockHand->setVisible(false);
    clockCap = addSprite("circle.png", {389, 500}, 100, "clockCap");

    // The clock runs as a chain: one turn of 10 seconds, the change of face in Clock_Method_2, a
    // second turn, then Clock_Remove, about 20 seconds in all. activeTool stays kClock, so drags
    // move nothing.
    turnClockHand(&Level_Scene_4::Clock_Method_2);
}

void Level_Scene_4::Clock_Method_2() {
    clockFace->setVisible(false);
    clockFaceLate->setVisible(true);
    turnClockHand(&Level_Scene_4::Clock_Remove);
}

void Level_Scene_4::turnClockHand(void (Level_Scene_4::*then)()) {
    clockBody->setVisible(true);
    clockHand->setVisible(true);
    // A full turn of 360 degrees brings the hand back to its start, so the second turn begins from
    // the same position. The callback is part of the sequence and so runs after the turn.
    clockHand->runAction(engine::Sequence::make(engine::RotateBy::create(10, 360),
                                                engine::CallFunc::create([this, then] { (this->*then)(); })));
}

void Level_Scene_4::Clock_Remove() {
    clockBody->setVisible(false);
    clockHand->setVisible(false);
    clockFace->setVisible(false);
    clockFaceLate->setVisible(false);
    clockCap->setVisible(false);
    showRestingFace(true);
    // Only the scene's own hold: an open popup keeps the tools locked.
    unlockTouches(kSceneHold);
    addStars(384, 512);
    stopLoop(clockSoundId, clockSoundPlaying);
    // Asked for last, once the clock is out of sight and its sound loop has been stopped.
    scheduleCompletion();
}
