/*
 * Walks through three fittings and one tap, driven by the touch handlers. onTouchBegan picks the
 * tool whose turn it is, onTouchMoved brings its picture to the finger and compares it with a
 * transparent spot, and a match enables the next step and moves the hint on. The bottle's match
 * also schedules BottalRotated, which pours by itself. Hints and pictures are mostly switched by
 * opacity, since a transparent sprite keeps a box that touches and meet can still use.
 */
#include "levels/level5/LevelScene5_1.h"

#include "engine/Action.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(LevelScene5_1, LevelScene5_1::scene);

namespace {
// Where the syringe, the needle and the bottle end up above the baby.
constexpr Vec2 kSyringeAt{372.059082f, 505.084015f};
constexpr Vec2 kNeedleAt{409.016449f, 609.904602f};
constexpr Vec2 kBottleSpotAt{450.944702f, 702.622192f};
constexpr Vec2 kPouringBottleAt{450, 702};
}  // namespace

std::unique_ptr<engine::Scene> LevelScene5_1::scene() {
    return sceneWith<LevelScene5_1>();
}

std::unique_ptr<LevelScene5_1> LevelScene5_1::create() {
    return createLayer<LevelScene5_1>();
}

bool LevelScene5_1::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    needleEnabled = bottleEnabled = injectEnabled = false;
    syringeFitted = false;

    readLayout();
    addBackground("L6_bg.png");
    addCryingBaby();  // rows 2 to 8
    injectionTool = addSprite("L5_inject_desk.png", {208, 212}, 0, "injectionTool");
    needleTool = addSprite("L5_soi.png", {385, 207}, 0, "needleTool");
    needleToolHint = addClear("hand_down.png", {408, 308}, 0, "needleToolHint");
    bottleTool = addSprite("L5_bottal_desk.png", {563, 208}, 0, "bottleTool");
    bottleToolHint = addClear("hand_down.png", {580, 330}, 0, "bottleToolHint");
    injectionTray = addClear("L5_injection_tray.png", {393, 508}, 0, "injectionTray");
    injectionHint = addClear("hand_down.png", {376, 555}, 0, "injectionHint");
    injection = addClear("L5_injection_01.png", kSyringeAt, 0, "injection");
    needleHint = addClear("hand_down.png", {408, 624}, 0, "needleHint");
    needle = addClear("L5_soi.png", kNeedleAt, 0, "needle");
    bottleHint = addClear("hand_down.png", {441, 707}, 0, "bottleHint");
    tapHint = addClear("hand_Up.png", {362, 410}, 0, "tapHint");
    // The spots stay transparent and serve only as targets for meet. The syringe and the needle
    // snap to the same constants, so the place that is tested and the final place agree.
    injectionSpot = addClear("dot.png", kSyringeAt, 2, "injectionSpot");
    needleSpot = addClear("dot.png", kNeedleAt, 2, "needleSpot");
    bottleSpot = addClear("dot.png", kBottleSpotAt, 2, "bottleSpot");

    bob(injectionTool, 0.5f, 10);
    for (engine::Sprite* hint : {needleToolHint, bottleToolHint, injectionHint, needleHint, bottleHint, tapHint})
        bob(hint, 0.5f, 10);

    startAmbientSound();
    addSoundButton();
    addMapButton();
    addTouchListener();
    return true;
}

// Covers the needle, the bottle and the injection. The syringe has its own gate, syringeFitted,
// which turns true in the same move that enables the needle, so no two tools can be picked at
// once.
void LevelScene5_1::setOnlyEnabled(bool* flag) {
    needleEnabled = bottleEnabled = injectEnabled = false;
    if (flag) *flag = true;
}

bool LevelScene5_1::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    // The syringe's box stays on the tray after it turns transparent.
    if (!syringeFitted && touches(injectionTool)) {
        playSound("Button Tap.wav");
        pickTool(injectionTool, 1);
    }
    if (needleEnabled && touches(needleTool)) {
        needleToolHint->setOpacity(0);
        needleHint->setOpacity(255);
        playSound("Button Tap.wav");
        pickTool(needleTool, 2);
    }
    if (bottleEnabled && touches(bottleTool)) {
        bottleToolHint->setOpacity(0);
        bottleHint->setOpacity(255);
        playSound("Button Tap.wav");
        pickTool(bottleTool, 3);
    }
    if (injectEnabled && touches(injection)) {
        playSound("injection.mp3");
        playSound("Button Tap.wav");
        injection->setOpacity(0);
        injectionTool->setOpacity(0);
        tapHint->setOpacity(0);
        auto anim = engine::Sprite::create("L5_injection_01.png");
        anim->setName("injectionAnim");
        anim->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::fromPattern("L5_injection_0%d.png", 1, 4, 0.5f, 2, false))));
        // This sprite does not come from addSprite, so its position and scale are fitted to the
        // layout by hand. That has to happen before std::move, which leaves anim empty.
        anim->setPosition(design(kSyringeAt.x, kSyringeAt.y));
        anim->setScale(layoutScale.x, layoutScale.y);
        injectionAnim = add(std::move(anim));
        lockTouches();  // for good: only the map button and the panel react now
        stopAmbientSound();
        scheduleCompletion();
        // onTouchMoved has no case for 4, so further moves of the same finger change nothing.
        activeTool = 4;
    }
    return true;
}

void LevelScene5_1::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    switch (activeTool) {
        // injectionTool does not follow the finger: it turns transparent, and injection is dragged
        // in its stead. If the finger lifts short of the spot, injection stays there, and the next
        // try has to start at the tray again, where injectionTool still has its box. The needle
        // works the same way.
        case 1:
            injectionTray->setOpacity(255);
            injectionHint->setOpacity(255);
            injection->setOpacity(255);
            injectionTool->setOpacity(0);
            reorderChild(injection, 10);
            injection->setPosition(touchPoint);
            if (meet(injection, injectionSpot)) {
                injection->setPosition(design(kSyringeAt.x, kSyringeAt.y));
                syringeFitted = true;
                setOnlyEnabled(&needleEnabled);
                needleToolHint->setOpacity(255);
                injectionHint->setOpacity(0);
                activeTool = 0;
            }
            break;
        case 2:
            needleTool->setOpacity(0);
            needle->setOpacity(255);
            reorderChild(needle, 10);
            needle->setPosition(touchPoint);
            if (meet(needle, needleSpot)) {
                needle->setPosition(design(kNeedleAt.x, kNeedleAt.y));
                setOnlyEnabled(&bottleEnabled);
                activeTool = 0;
                needleHint->setOpacity(0);
                bottleToolHint->setOpacity(255);
            }
            break;
        case 3:
            // Unlike the syringe and the needle, the tray picture itself is moved here, so a
            // second try starts where the bottle was dropped.
            bottleTool->setPosition(touchPoint);
            if (meet(bottleTool, bottleSpot)) {
                scheduleOnce(&LevelScene5_1::BottalRotated, 0.2f);
                // The tap is enabled at once, 0.2 s before the pour begins, so the injection can
                // be given before BottalRotated has run.
                setOnlyEnabled(&injectEnabled);
                activeTool = 0;
                bottleHint->setOpacity(0);
                tapHint->setOpacity(255);
            }
            break;
        default:
            break;
    }
}

// A tool let go stays where it is: touch up only logs.
void LevelScene5_1::onTouchEnded(engine::Touch* touch, engine::Event*, bool) {
    endTouch(touch);
}

void LevelScene5_1::BottalRotated() {
    bottleTool->setVisible(false);
    // From here bottleTool refers to the new bottle at z 10, while the dragged one stays behind it
    // as a hidden sprite.
    bottleTool = addSprite("L5_bottal_desk.png", kPouringBottleAt, 10, "bottleTool");
    // The zero-length turn sets 30 degrees as the start; the bottle then swings 170 degrees
    // further, to 200, in 0.8 s.
    bottleTool->runAction(engine::Sequence::make(engine::RotateTo::create(0, 30), engine::RotateTo::create(0.8f, 200)));
    // The pour takes no hold of its own, so this lets go of nothing that
    // another holds: a tap within the 0.2 s keeps its lock, the popup its own.
    unlockTouches(kPourHold);
}
