/*
 * Runs a check-up as a chain of steps in fixed order: stethoscope, injection, blood samples,
 * cream, camera and ECG. Touch began picks the tool whose enable flag is set, touch move drags it
 * and tests it against a mark or spot on the body, and touch up sends it home. A contact or press
 * acts at once or arms a timed member such as Heart_Show, Blood_Testing or Baby_Display, whose
 * follow-up moves the enable flag on through setOnlyEnabled. The blood slide and the baby view
 * lock touches under separate holds, and the ECG contact schedules completion.
 */
#include "levels/level3/Level_Scene_3.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Scene_3, Level_Scene_3::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kStethoscopeHome{148, 208};
constexpr Vec2 kInjectionHome{265, 209};
constexpr Vec2 kCreamHome{364, 210};
constexpr Vec2 kCameraHome{490, 138};
constexpr Vec2 kEcgHome{601, 115};  // nine units left of where it is made
// The stethoscope, camera and ECG hang below the finger.
constexpr Vec2 kStethoscopeGrip{-40, -350};
// In design units, scaled by layoutScale before use. At scale 1 a finger at {381, 788} puts the
// held camera at {381, 438}, right on scanSpot.
constexpr Vec2 kHangingGrip{0, -350};
}  // namespace

std::unique_ptr<engine::Scene> Level_Scene_3::scene() {
    return sceneWith<Level_Scene_3>();
}

std::unique_ptr<Level_Scene_3> Level_Scene_3::create() {
    return createLayer<Level_Scene_3>();
}

// Builds the tools and the figure at once and keeps later pictures hidden, at zero scale or off
// screen. The heart, the blood slide and the baby view are made only when their step comes.
bool Level_Scene_3::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    stethoscopeEnabled = true;
    // Only the first tool can be picked at the start; each later flag is set as the chain moves
    // on.
    injectionEnabled = creamEnabled = cameraEnabled = ecgEnabled = false;
    injectionReady = 0;
    injectionPresses = 0;
    heartSoundId = 0;
    heartSoundPlaying = 0;
    maskSoundId = 0;
    maskSoundPlaying = 0;
    bloodFound1 = bloodFound2 = bloodFound3 = false;

    readLayout();
    addBackground("L3_bg.png");
    body = addSprite("L3_body.png", {380, 437}, 0, "body");
    eyeBlink = addSprite("L1_eye_01.png", {374, 767}, 2, "eyeBlink");
    eyeBlink->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromPattern("L1_eye_0%d.png", 1, 2, 1.2f, 2, true))));
    eyeRest = addSprite("L1_eye_01.png", {374, 767}, 0, "eyeRest");
    eyeRest->setVisible(false);
    eyeReact = addSprite("L1_eye_02.png", {374, 767}, 0, "eyeReact");
    eyeReact->setVisible(false);
    eyebrowRest = addSprite("L1_eyebrow_01.png", {374, 785}, 0, "eyebrowRest");
    eyebrowReact = addSprite("L1_eyebrow_02.png", {374, 785}, 0, "eyebrowReact");
    eyebrowReact->setVisible(false);
    hair = addSprite("L1_hair.png", {371, 735}, 5, "hair");
    lipsRest = addSprite("L1_lips_01.png", {377, 708}, 0, "lipsRest");
    lipsReact = addSprite("L1_lips_02.png", {377, 710}, 0, "lipsReact");
    lipsReact->setVisible(false);
    // The first list holds the resting pictures, with the blinking eyes among them, and the second
    // the reacting ones.
    face = {{eyeRest, eyebrowRest, lipsRest, eyeBlink}, {eyeReact, eyebrowReact, lipsReact}};

    toolTray = addSprite("L3_pnl.png", {384, 148}, 5, "toolTray");
    stethoscopeTool = addSprite("L3_Stethoscopes_Check_desk.png", kStethoscopeHome, 5, "stethoscopeTool");
    // Starts off screen and hidden; touch move brings it under the finger once the tray picture
    // has been picked.
    stethoscopeHeld = addSprite("L3_Stethoscopes_Check.png", {5000, 5000}, 5, "stethoscopeHeld");
    stethoscopeHeld->setVisible(false);
    stethoscopePlaced = addSprite("L3_Stethoscopes_Check.png", {381, 157}, 5, "stethoscopePlaced");
    stethoscopePlaced->setVisible(false);
    injectionTool = addSprite("L3_injection_desk.png", kInjectionHome, 5, "injectionTool");
    // Waits at zero size until injectionTool meets its mark, then takes that tool's place and is
    // worked by presses.
    injection = addSprite("L3_injection_01.png", {155, 535}, 5, "injection");
    injection->setScale(0);
    creamTool = addSprite("L3_cream_desk.png", kCreamHome, 5, "creamTool");
    creamHeld = addSprite("L3_cream.png", {155, 535}, 5, "creamHeld");
    creamHeld->setVisible(false);
    // Grown by rubbing with the cream; its current scale tells when that step is done.
    gel = addSprite("L3_cream_02.png", {381, 441}, 5, "gel");
    gel->setScale(0, 0);
    cameraTool = addSprite("L3_camera_desk.png", kCameraHome, 5, "cameraTool");
    cameraHeld = addSprite("L3_camera.png", {490, -5000}, 5, "cameraHeld");
    cameraHeld->setVisible(false);
    cameraPlaced = addSprite("L3_camera.png", {382, 24}, 5, "cameraPlaced");
    cameraPlaced->setVisible(false);
    ecgTool = addSprite("L3_ecg_desk.png", {610, 115}, 5, "ecgTool");
    ecgHeld = addSprite("ecg.png", {610, -5000}, 5, "ecgHeld");
    ecgHeld->setVisible(false);
    ecgPlaced = addSprite("ecg.png", {380, 10}, 5, "ecgPlaced");
    ecgPlaced->setVisible(false);
    // Made at the injection's place; picking up the stethoscope moves it to {427, 589}.
    stethoscopeMark = addRing({225, 505}, 6, "stethoscopeMark");
    injectionMark = addRing({225, 505}, 6, "injectionMark");
    // One target shared by the cream, the camera and the ECG. It lies behind the body, at order -1
    // against 0, so only its box counts.
    scanSpot = addSprite("pimple_dott_2.png", {381, 438}, -1, "scanSpot");
    addMapCopy();    // row 29
    addHandHints();  // rows 30 and 31
    startAmbientSound();
    addSoundButton();  // row 32
    addMapButton();    // row 33

    addTouchListener();
    return true;
}

// --- helpers ------------------------------------------------------------------

void Level_Scene_3::setOnlyEnabled(bool* flag) {
    // All flags are cleared first, so at most one tool is enabled afterwards. Null leaves none, as
    // after the last injection press, when the blood test has to come before the next tool.
    stethoscopeEnabled = injectionEnabled = creamEnabled = cameraEnabled = ecgEnabled = false;
    if (flag) *flag = true;
}

void Level_Scene_3::hideHints() {
    handDown->setVisible(false);
    handRight->setVisible(false);
}

void Level_Scene_3::pointDownAt(float x, float y) {
    handDown->setPosition(design(x, y));
    handDown->setVisible(true);
    handRight->setVisible(false);
}

void Level_Scene_3::pointRightAtSpot() {
    // 49 units to the left of scanSpot, so the hand points at the spot without covering its
    // centre.
    handRight->setPosition(design(332, 441));
    handRight->setVisible(true);
    handDown->setVisible(false);
}

// --- touches ------------------------------------------------------------------

bool Level_Scene_3::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    // A tool that has done its step is not picked again (its hidden or
    // zero-sized tray picture still has a box).
    if (stethoscopeEnabled && !stethoscopePlacedOnce && touches(stethoscopeTool)) {
        // The tray picture is what gets picked, but stethoscopeHeld is what follows the finger
        // while the tray picture is hidden.
        pickTool(stethoscopeTool, 1);
        stethoscopeMark->setPosition(design(427, 589));
        stethoscopeMark->setVisible(true);
        stethoscopeTool->setVisible(false);
        stethoscopeHeld->setVisible(true);
        hideHints();
    }
    // injectionReady turns 1 at the first contact and stays so. Until then the syringe can be
    // dropped and picked again.
    if (injectionEnabled && injectionReady == 0 && touches(injectionTool)) {
        pickTool(injectionTool, 2);
        injectionMark->setVisible(true);
        hideHints();
    }
    // The cream can be picked again while creamEnabled is set, since one rub may not grow the gel
    // far enough.
    if (creamEnabled && touches(creamTool)) {
        pickTool(creamHeld, 3);
        creamTool->setVisible(false);
        creamHeld->setVisible(true);
        pointRightAtSpot();
    }
    if (cameraEnabled && touches(cameraTool)) {
        pickTool(cameraTool, 4);
        cameraHeld->setVisible(true);
        cameraTool->setVisible(false);
        pointRightAtSpot();
    }
    // ecgEnabled stays set after the ECG is placed, so ecgFinished has to bar a second pick.
    if (ecgEnabled && !ecgFinished && touches(ecgTool)) {
        pickTool(ecgHeld, 5);
        ecgTool->setVisible(false);
        ecgHeld->setVisible(true);
        pointRightAtSpot();
    }
    return true;
}

void Level_Scene_3::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    const Vec2 stethoscopeGrip(kStethoscopeGrip.x * layoutScale.x, kStethoscopeGrip.y * layoutScale.y);
    const Vec2 hangingGrip(kHangingGrip.x * layoutScale.x, kHangingGrip.y * layoutScale.y);

    switch (activeTool) {
        case 1:
            stethoscopeHeld->setPosition(touchPoint + stethoscopeGrip);
            // Until the heart shows, each contact postpones it; after that the
            // step has acted.
            if (!heart && meet(stethoscopeHeld, stethoscopeMark)) {
                // Set at the first contact, before Heart_Show runs, so that the tool cannot be
                // picked again even if the finger lifts at once.
                stethoscopePlacedOnce = true;
                hideHints();
                face.showReacting();
                stethoscopePlaced->setVisible(true);
                stethoscopeHeld->setScale(0);
                stethoscopeTool->setVisible(false);
                stethoscopeMark->setVisible(false);
                // The heart is made from the timer, not inside this touch; once it is set, the
                // test above no longer passes.
                scheduleOnce(&Level_Scene_3::Heart_Show, 0.0f);
            }
            break;
        case 2:
            injectionTool->setPosition(touchPoint);
            if (injectionReady == 0 && meet(injectionTool, injectionMark)) {
                playSound("haaa.mp3");
                face.showReacting();
                // The syringes change places by scale: the tray one vanishes, the one on the body
                // appears, and from injectionReady = 1 on touch up counts presses on it.
                injectionTool->setScale(0);
                injection->setScale(1);
                injectionMark->setVisible(false);
                injectionReady = 1;
            }
            break;
        case 3:
            creamHeld->setPosition(touchPoint);
            // creamEnabled is cleared once the gel is large enough, so the rest of the same drag
            // does not rub or open the camera step again.
            if (creamEnabled && meet(creamHeld, scanSpot)) {
                face.showReacting();
                gel->runAction(engine::ScaleTo::create(1.0f, layoutScale.x, layoutScale.y));
                hideHints();
                startRubLoop("Mask.mp3", maskSoundId, maskSoundPlaying);
                // Either axis at 0.8 is enough; at layoutScale 1 that is 80 percent of the final
                // size. The scale is read only on a move in contact, so holding the finger still
                // does not end the step.
                if (gel->getScaleX() >= 0.8f || gel->getScaleY() >= 0.8f) {
                    setOnlyEnabled(&cameraEnabled);
                    pointDownAt(484, 315);
                }
            }
            break;
        case 4:
            cameraHeld->setPosition(touchPoint + hangingGrip);
            if (cameraEnabled && meet(cameraHeld, scanSpot)) {
                playSound("Mixup.mp3");
                face.showReacting();
                cameraTool->setVisible(false);
                cameraHeld->setVisible(false);
                cameraPlaced->setVisible(true);
                // Zero scale keeps the tray camera unseen even when releaseActiveTool makes it
                // visible again. Baby_Hide sets it back to 1.
                cameraTool->setScale(0);
                cameraHeld->setScale(0);
                hideHints();
                scheduleOnce(&Level_Scene_3::Baby_Display, 2.0f);
                // The ECG can be used at once, two seconds before the baby view opens. Clearing
                // cameraEnabled also keeps this block from running again on the next move.
                setOnlyEnabled(&ecgEnabled);
            }
            break;
        case 5:
            // The hidden tray picture travels with the finger too; releaseActiveTool puts it back
            // at kEcgHome.
            ecgTool->setPosition(touchPoint);
            ecgHeld->setPosition(touchPoint + hangingGrip);
            if (!ecgFinished && meet(ecgHeld, scanSpot)) {
                // Bars the next move in contact from playing the sound and scheduling completion
                // again.
                ecgFinished = true;
                playSound("Mixup.mp3");
                face.showReacting();
                hideHints();
                ecgTool->setVisible(false);
                ecgHeld->setVisible(false);
                ecgPlaced->setVisible(true);
                ecgTool->setScale(0);
                ecgHeld->setScale(0);
                scheduleCompletion();
            }
            break;
        default:
            break;
    }
}

// Sends the held tool back to the tray and rests the face. Touch up calls it, and so does
// Baby_Hide for a drag cut short by the lock. With no tool held it returns early and leaves the
// face as it is.
void Level_Scene_3::releaseActiveTool() {
    switch (activeTool) {
        case 1:
            stethoscopeHeld->setPosition(design(kStethoscopeHome.x, kStethoscopeHome.y));
            stethoscopeTool->setVisible(true);
            stethoscopeHeld->setVisible(false);
            break;
        case 2:
            injectionTool->setPosition(design(kInjectionHome.x, kInjectionHome.y));
            break;
        case 3:
            creamTool->setPosition(design(kCreamHome.x, kCreamHome.y));
            creamTool->setVisible(true);
            creamHeld->setVisible(false);
            // The rubbing sound lasts until the cream is let go: it is stopped here, not when the
            // finger leaves the spot or the gel is done.
            stopLoop(maskSoundId, maskSoundPlaying);
            break;
        case 4:
            cameraTool->setPosition(design(kCameraHome.x, kCameraHome.y));
            cameraHeld->setVisible(false);
            cameraTool->setVisible(true);
            break;
        case 5:
            ecgTool->setPosition(design(kEcgHome.x, kEcgHome.y));
            ecgTool->setVisible(true);
            ecgHeld->setVisible(false);
            break;
        default:
            return;
    }
    activeTool = 0;
    face.showResting();
}

// Ends the drag first, then looks for a press on the syringe. The order matters, because
// releaseActiveTool rests the face and a press makes it react. The touch up that ends the
// syringe's own drag counts as a press too if it is over the picture.
void Level_Scene_3::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();

    // injectionReady stays 1 for good, so injectionFinished is what closes the count.
    if (injectionReady == 1 && !injectionFinished && touches(injection)) {
        face.showReacting();
        injectionPresses += 1;
        engine::log("int_Injection = %d", injectionPresses);
        static const char* kPictures[] = {"L3_injection_01.png", "L3_injection_02.png", "L3_injection_03.png",
                                          "L3_injection_04.png"};
        // Presses 1 to 4 set pictures 01 to 04, so press 3 uses index 2; the first is the picture
        // already on show. The fifth press ends the step and puts the count back to 4.
        if (injectionPresses <= 4) {
            injection->setTexture(kPictures[injectionPresses - 1]);
        } else {
            injectionPresses = 4;
            injectionFinished = true;
            injectionTool->setScale(1);
            injection->setVisible(false);
            setOnlyEnabled(nullptr);
            face.showResting();
            addStars(226, 496);
            scheduleOnce(&Level_Scene_3::Blood_Testing, 2.5f);
            // Covers the 2.5 seconds before the slide opens. Blood_Testing takes the same hold
            // again, and the first sample found releases it.
            lockTouches(kBloodHold);
        }
    }
}

// --- step 1: the heartbeat --------------------------------------------------------

void Level_Scene_3::Heart_Show() {
    startLoop("heart.mp3", heartSoundId, heartSoundPlaying);
    auto beat = engine::Sprite::create("L3_s_01.png");
    beat->setName("heart");
    beat->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromPattern("L3_s_0%d.png", 1, 3, 0.2f, 1, true))));
    beat->setPosition(design(125, 663));
    beat->setScale(layoutScale.x, layoutScale.y);
    // Besides showing the beat, a set heart closes the contact test in touch move. Heart_Hide
    // scales it to nothing but keeps it, so the test stays closed.
    heart = add(std::move(beat), 2);
    stethoscopeTool->setVisible(false);
    scheduleOnce(&Level_Scene_3::Heart_Hide, 2.5f);
}

void Level_Scene_3::Heart_Hide() {
    heart->setScale(0);
    heart->stopAllActions();
    // Back in the tray for show only: stethoscopePlacedOnce and the cleared flag both bar another
    // pick.
    stethoscopeTool->setVisible(true);
    stethoscopeHeld->setScale(0);
    stethoscopePlaced->setScale(0);
    pointDownAt(265, 315);
    setOnlyEnabled(&injectionEnabled);
    addStars(429, 587);
    stopLoop(heartSoundId, heartSoundPlaying);
}

// --- step 2: the blood test -----------------------------------------------------

engine::MenuItemImage* Level_Scene_3::addBloodItem(engine::Menu* menu, const char* picture, Vec2 designPos,
                                                   const char* member, void (Level_Scene_3::*callback)(engine::Ref*)) {
    // The lambda keeps a bare pointer to this layer and the member to call, so the layer has to
    // outlive the item.
    auto item =
        engine::MenuItemImage::create(picture, picture, [this, callback](engine::Ref* s) { (this->*callback)(s); });
    item->setName(member);
    item->setPosition(design(designPos.x, designPos.y));
    item->setScale(layoutScale.x, layoutScale.y);
    // Taken before the move, which leaves item empty; from then on the menu owns the object and
    // the caller only refers to it.
    auto* raw = item.get();
    menu->addItem(std::move(item));
    return raw;
}

// Opens the slide at order 100, above the tray and tools at 5 and the marks at 6. The samples to
// find are menu items with their own callbacks, apart from this layer's touch handlers.
void Level_Scene_3::Blood_Testing() {
    lockTouches(kBloodHold);

    auto backdrop = engine::Sprite::create("L3_blood_bg.png");
    backdrop->setName("bloodBackground");
    backdrop->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    backdrop->setScale(layoutScale.x, layoutScale.y);
    bloodBackground = add(std::move(backdrop), 100);

    static constexpr struct {
        const char* picture;
        Vec2 at;
    } kSamples[8] = {{"L3_blood_dna_01.png", {187, 817}}, {"L3_blood_dna_04.png", {385, 535}},
                     {"L3_blood_dna_05.png", {184, 332}}, {"L3_blood_dna_08.png", {643, 719}},
                     {"L3_blood_dna_01.png", {665, 316}}, {"L3_blood_dna_04.png", {453, 775}},
                     {"L3_blood_dna_05.png", {426, 317}}, {"L3_blood_dna_08.png", {270, 693}}};
    // Plain sprites from four pictures, each used twice. They have no callback, so only the three
    // menu items below can be found.
    for (int i = 0; i < 8; ++i)
        bloodSample[i] = addSprite(kSamples[i].picture, kSamples[i].at, 100, "bloodSample" + std::to_string(i + 1));

    bloodPanel = addSprite("L3_blood_pnl.png", {385, 121}, 100, "bloodPanel");
    // Each answer has the same picture as its menu item and waits hidden over the panel, so a
    // found sample seems to move there.
    bloodAnswer1 = addSprite("L3_wrost_blood_dna_01.png", {157, 158}, 100, "bloodAnswer1");
    bloodAnswer1->setVisible(false);
    bloodAnswer2 = addSprite("L3_wrost_blood_dna_02.png", {388, 158}, 100, "bloodAnswer2");
    bloodAnswer2->setVisible(false);
    bloodAnswer3 = addSprite("L3_wrost_blood_dna_03.png", {618, 158}, 100, "bloodAnswer3");
    bloodAnswer3->setVisible(false);

    auto menu = engine::Menu::create();
    menu->setName("bloodMenu");
    // With the menu at the origin, the positions given to its items need no further offset.
    menu->setPosition(0, 0);
    bloodItem1 =
        addBloodItem(menu.get(), "L3_wrost_blood_dna_01.png", {160, 526}, "bloodItem1", &Level_Scene_3::Blood_Wrost_1);
    bloodItem2 =
        addBloodItem(menu.get(), "L3_wrost_blood_dna_02.png", {591, 444}, "bloodItem2", &Level_Scene_3::Blood_Wrost_2);
    bloodItem3 =
        addBloodItem(menu.get(), "L3_wrost_blood_dna_03.png", {430, 647}, "bloodItem3", &Level_Scene_3::Blood_Wrost_3);
    bloodMenu = add(std::move(menu), 100);
}

// Shared end of the three callbacks. The first find already releases the hold, but no tool is
// enabled until Remove_Blood runs five seconds after a find.
void Level_Scene_3::bloodFound(engine::Sprite* answer, bool& found, engine::MenuItemImage* item) {
    playSound("dooropen.mp3");
    answer->setVisible(true);
    found = true;
    item->setScale(0);
    unlockTouches(kBloodHold);
    scheduleOnce(&Level_Scene_3::Remove_Blood, 5.0f);
}

void Level_Scene_3::Blood_Wrost_1(engine::Ref*) {
    bloodFound(bloodAnswer1, bloodFound1, bloodItem1);
}

void Level_Scene_3::Blood_Wrost_2(engine::Ref*) {
    bloodFound(bloodAnswer2, bloodFound2, bloodItem2);
}

void Level_Scene_3::Blood_Wrost_3(engine::Ref*) {
    bloodFound(bloodAnswer3, bloodFound3, bloodItem3);
}

// Runs after a find whether or not all three are found. With one found and no other in five
// seconds, the slide stays up while the cream is enabled; a later find arms this member again, and
// it clears the slide once all three flags are set.
void Level_Scene_3::Remove_Blood() {
    if (bloodFound1 && bloodFound2 && bloodFound3) {
        bloodBackground->setScale(0);
        for (engine::Sprite* sample : bloodSample) sample->setScale(0);
        bloodPanel->setScale(0);
        bloodAnswer1->setScale(0);
        bloodAnswer2->setScale(0);
        bloodAnswer3->setScale(0);
        bloodMenu->setScale(0);
    }
    unlockTouches(kBloodHold);
    // A later Remove_Blood (the last samples found after the cream was
    // enabled) only takes the slide away: the scene may be further on.
    if (creamReached) return;
    creamReached = true;
    pointDownAt(364, 315);
    setOnlyEnabled(&creamEnabled);
}

// --- step 4: the baby view ------------------------------------------------------

void Level_Scene_3::Baby_Display() {
    auto screen = engine::Sprite::create("L3_baby_bg.png");
    screen->setName("babyBackground");
    screen->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    screen->setScale(layoutScale.x, layoutScale.y);
    babyBackground = add(std::move(screen), 100);
    baby = addSprite("baby_character.png", {384, 512}, 100, "baby");
    scheduleOnce(&Level_Scene_3::Baby_Hide, 5.0f);
    // Has its own hold because a late Remove_Blood may release kBloodHold while this view is open.
    lockTouches(kBabyHold);
}

void Level_Scene_3::Baby_Hide() {
    babyBackground->setScale(0);
    baby->setScale(0);
    unlockTouches(kBabyHold);
    // A drag caught by the lock lost its touch up: let go of its tool here,
    // so that no later touch drags it unseen.
    releaseActiveTool();
    cameraPlaced->setScale(0);
    cameraHeld->setScale(0);
    // Undoes the zero scale set when the camera was placed, so the tray looks complete again;
    // cameraEnabled stays false, so it cannot be picked.
    cameraTool->setScale(1);
    gel->setScale(0);
    setOnlyEnabled(&ecgEnabled);
    // An ECG placed in the two seconds before the baby view needs no hint.
    if (!ecgFinished) pointDownAt(605, 315);
    addStars(380, 435);
}
