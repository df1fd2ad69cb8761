/*
 * Runs the first treatment scene as a fixed chain of five steps: scrub, x-ray, injection, towel,
 * lamp. One enable flag at a time says which tool may be picked up, and finishing a step moves the
 * flag on through setOnlyEnabled. A touch goes through onTouchBegan, which picks the tool,
 * onTouchMoved, which drags it and tests contact, and onTouchEnded, which sends it home through
 * releaseActiveTool. The x-ray step instead finishes on a timer, and the injection step on
 * repeated presses. The lamp's contact starts the completion timer.
 */
#include "levels/level1/Level_Scene_1.h"

#include "app/Music.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Scene_1, Level_Scene_1::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kScrubHome{148, 204};
constexpr Vec2 kXrayHome{296, 209};
constexpr Vec2 kInjectionHome{462, 218};
constexpr Vec2 kTowelHome{592, 210};
constexpr Vec2 kLightHome{910, 846};  // the lamp's centre lies beyond the design width
// Offset from the finger to the lamp's centre, in design units, scaled on each axis before use.
// The lamp's home of (910, 846) thus corresponds to a finger at (650, 766), which is inside the
// design width.
constexpr Vec2 kLightGrip{260, 80};
}  // namespace

std::unique_ptr<engine::Scene> Level_Scene_1::scene() {
    return sceneWith<Level_Scene_1>();
}

std::unique_ptr<Level_Scene_1> Level_Scene_1::create() {
    return createLayer<Level_Scene_1>();
}

// Puts the step state back to the start before any sprite is made. Fails if the frame's own init
// fails, and then adds nothing.
bool Level_Scene_1::init() {
    if (!LevelSceneFrame::init()) return false;

    // Exactly one tool flag is on at the start; the touch handlers count on there never being two.
    scrubEnabled = true;
    xrayEnabled = false;
    injectionEnabled = false;
    towelEnabled = false;
    lightEnabled = false;
    injectionReady = 0;
    injectionPresses = 0;
    maskSoundId = 0;
    maskSoundPlaying = 0;
    activeTool = 0;

    readLayout();
    addBackground("L1_01_bg.png");
    body = addSprite("L1_body.png", {380, 437}, 0, "body");
    // The blinking eye covers the still one at the same place with a higher z, so eyeRest can
    // start hidden.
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
    // The face copies the references as they are now, so this has to follow the creation of all
    // seven pictures. The blinking eye belongs to the resting set, which hides it while the
    // patient reacts.
    face = {{eyeRest, eyebrowRest, lipsRest, eyeBlink}, {eyeReact, eyebrowReact, lipsReact}};
    wound = addSprite("L1_damage_01.png", {273, 422}, 0, "wound");
    // Opacity doubles as the progress of the scrubbing step, counting down from 255.
    wound->setOpacity(255);
    towel = addSprite("L1_towel.png", {377, 385}, 0, "towel");
    towel->setVisible(false);
    toolTray = addSprite("L1_01_pnl.png", {384, 148}, 5, "toolTray");
    scrubTool = addSprite("L1_scurb_desk_01.png", kScrubHome, 5, "scrubTool");
    xrayTool = addSprite("L1_x-ray_desk_02.png", kXrayHome, 5, "xrayTool");
    injectionTool = addSprite("L1_injection_desk_03.png", kInjectionHome, 5, "injectionTool");
    injection = addSprite("L1_injection_01.png", {155, 535}, 5, "injection");
    // Scale 0 keeps the placed injection out of sight until the tool meets its mark.
    injection->setScale(0);
    towelTool = addSprite("L1_towel_desk_04.png", kTowelHome, 5, "towelTool");
    lightTool = addSprite("L1_light.png", kLightHome, 5, "lightTool");
    injectionMark = addRing({225, 505}, 0, "injectionMark");
    addHandHints();  // rows 21 and 22
    startAmbientSound();
    addSoundButton();  // row 23
    addMapButton();    // row 24

    // Comes last, so that every sprite and hint the handlers use exists before the first touch.
    addTouchListener();
    return true;
}

// Clears all five flags before setting one, which keeps at most one step open. The pointer has to
// be one of those five members; nullptr closes them all and is used at the end of the scene.
void Level_Scene_1::setOnlyEnabled(bool* flag) {
    scrubEnabled = xrayEnabled = injectionEnabled = towelEnabled = lightEnabled = false;
    if (flag) *flag = true;
}

// The tests below are separate ifs, yet at most one can match, because at most one flag is on. The
// number given to pickTool is the tool's case in onTouchMoved and its place, counted from 1, in
// releaseActiveTool.
bool Level_Scene_1::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    if (scrubEnabled && touches(scrubTool)) {
        pickTool(scrubTool, 1);
        handRight->setPosition(design(181, 428));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (xrayEnabled && touches(xrayTool)) {
        pickTool(xrayTool, 2);
        handRight->setPosition(design(181, 428));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (injectionEnabled && touches(injectionTool)) {
        injectionMark->setVisible(true);
        pickTool(injectionTool, 3);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    if (towelEnabled && touches(towelTool)) {
        pickTool(towelTool, 4);
        handDown->setVisible(false);
        handRight->setVisible(false);
    }
    if (lightEnabled && touches(lightTool)) {
        pickTool(lightTool, 5);
        handDown->setPosition(design(284, 532));
        handDown->setVisible(true);
        handRight->setVisible(false);
    }
    // The touch is accepted even when no tool was hit, because presses on the injection are
    // handled when the finger lifts.
    return true;
}

void Level_Scene_1::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    // The scrub's last stroke: one burst, and the scrub jumps home for a moment.
    if (wound->getOpacity() == 3) {
        addStars(275, 434);
        // While the scrub is held, case 1 below puts it back under the finger in this same call.
        scrubTool->setPosition(design(kScrubHome.x, kScrubHome.y));
    }

    switch (activeTool) {
        case 1:
            scrubTool->setPosition(touchPoint);
            if (meet(scrubTool, wound)) {
                handDown->setVisible(false);
                handRight->setVisible(false);
                face.showReacting();
                startRubLoop("Mask.mp3", maskSoundId, maskSoundPlaying);
                // Each move in contact takes 3 off the opacity. From 255, contact 84 leaves 3,
                // contact 85 leaves 0, and contact 86 takes the else branch and opens the x-ray
                // step.
                if (wound->getOpacity() > 2) {
                    wound->setOpacity(static_cast<uint8_t>(wound->getOpacity() - 3));
                } else {
                    // The wound is made transparent but stays in place, since the x-ray, the towel
                    // and the lamp still test their contact against it.
                    wound->setOpacity(0);
                    setOnlyEnabled(&xrayEnabled);
                    handDown->setPosition(design(295, 315));
                    handDown->setVisible(true);
                    handRight->setVisible(false);
                }
            }
            break;
        case 2:
            xrayTool->setPosition(touchPoint);
            if (meet(xrayTool, wound)) {
                handDown->setVisible(false);
                handRight->setVisible(false);
                face.showReacting();
                playSound("xray.mp3");
                Leg_Action();
            }
            break;
        case 3:
            injectionTool->setPosition(touchPoint);
            if (meet(injectionTool, injectionMark)) {
                face.showReacting();
                // The tray tool vanishes by scale and the placed injection appears instead. The
                // tool gets its size back after the fifth press.
                injectionTool->setScale(0);
                injection->setScale(1);
                injectionMark->setVisible(false);
                // The hidden ring keeps its box: the cry comes once per placement.
                if (injectionReady == 0) playSound("haaa.mp3");
                injectionReady = 1;
            }
            break;
        case 4:
            towelTool->setPosition(touchPoint);
            if (meet(towelTool, wound)) {
                face.showReacting();
                towel->setVisible(true);
                handRight->setPosition(design(517, 790));
                handRight->setVisible(true);
                handDown->setVisible(false);
                // The towel stays under the finger until it is let go; further contacts in the
                // same drag only set the same state again.
                setOnlyEnabled(&lightEnabled);
            }
            break;
        case 5:
            lightTool->setPosition(touchPoint + Vec2(kLightGrip.x * layoutScale.x, kLightGrip.y * layoutScale.y));
            if (meet(lightTool, wound)) {
                playSound("Mixup.mp3");
                handDown->setVisible(false);
                handRight->setVisible(false);
                // Clearing the tool here makes the ending run once, as later moves fall to the
                // default case. It also makes releaseActiveTool return early, so the lamp stays
                // over the leg and the face keeps its reaction.
                activeTool = 0;
                lightTool->setPosition(design(550, 450));
                face.showReacting();
                setOnlyEnabled(nullptr);
                addStars(226, 496);
                scheduleCompletion();
            }
            break;
        default:
            break;
    }
}

void Level_Scene_1::Leg_Action() {
    auto overlay = engine::Sprite::create("L1_x-ray_01.png");
    overlay->setName("xrayOverlay");
    overlay->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromPattern("L1_x-ray_0%d.png", 1, 3, 1.2f, 2, true))));
    overlay->setPosition(design(280, 455));
    overlay->setScale(layoutScale.x, layoutScale.y);
    // The move hands the sprite over, so its name, animation, position and scale have to be set
    // before this line.
    xrayOverlay = add(std::move(overlay), 2);
    xrayTool->setVisible(false);
    // Without the lock, further moves in contact would call Leg_Action again and add another
    // overlay each time. Leg_Action_Hide gives the lock back 3.5 seconds later.
    lockTouches();
    scheduleOnce(&Level_Scene_1::Leg_Action_Hide, 3.5f);
}

void Level_Scene_1::Leg_Action_Hide() {
    addStars(275, 434);
    face.showResting();
    xrayOverlay->stopAllActions();
    xrayOverlay->setVisible(false);
    unlockTouches();
    xrayTool->setVisible(true);
    xrayTool->setPosition(design(kXrayHome.x, kXrayHome.y));
    // The lock swallowed the drag's touch up, so nothing else lets go of the x-ray.
    activeTool = 0;
    setOnlyEnabled(&injectionEnabled);
    handDown->setPosition(design(457, 315));
    handDown->setVisible(true);
    handRight->setVisible(false);
}

// Sends the held tool home and returns the face to rest. The two arrays must list the tools in the
// same order: tool 3 reads index 2 in both, which gives the injection and (462, 218).
void Level_Scene_1::releaseActiveTool() {
    engine::Sprite* tools[] = {scrubTool, xrayTool, injectionTool, towelTool, lightTool};
    const Vec2 homes[] = {kScrubHome, kXrayHome, kInjectionHome, kTowelHome, kLightHome};
    // Has to stand before the arrays are indexed, since 0 means that nothing is held.
    if (activeTool < 1 || activeTool > 5) return;
    const int k = activeTool - 1;
    tools[k]->setPosition(design(homes[k].x, homes[k].y));
    if (activeTool == 1) stopLoop(maskSoundId, maskSoundPlaying);
    activeTool = 0;
    face.showResting();
}

void Level_Scene_1::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    // The release comes first because it rests the face; a press handled below then shows the
    // reaction again. Another finger lifting leaves the tool in hand.
    if (toolFinger) releaseActiveTool();

    // Any finger's lift can count as a press, including the one that ends the placing drag if it
    // ends over the injection.
    if (injectionReady == 1 && !injectionFinished && touches(injection)) {
        face.showReacting();
        injectionPresses += 1;
        engine::log("int_Injection = %d", injectionPresses);
        static const char* kPictures[] = {"L1_injection_01.png", "L1_injection_02.png", "L1_injection_03.png",
                                          "L1_injection_04.png"};
        // Press 1 shows picture 01, at index 0, and press 4 shows picture 04. The fifth press goes
        // to the else branch, which sets the count back to 4, within the four pictures, and opens
        // the towel step.
        if (injectionPresses <= 4) {
            injection->setTexture(kPictures[injectionPresses - 1]);
        } else {
            injectionPresses = 4;
            injectionFinished = true;
            injectionTool->setScale(1);
            injection->setVisible(false);
            setOnlyEnabled(&towelEnabled);
            face.showResting();
            addStars(226, 496);
            handDown->setPosition(design(584, 315));
            handDown->setVisible(true);
            handRight->setVisible(false);
        }
    }
}
