/*
 * Plays three drags in a fixed order, with the opacity of spiritPatch as the measure of progress.
 * The swab raises it move by move, the injection leaves bloodPoint on the skin, and the cleaner
 * lowers both until they are gone. onTouchBegan sets activeTool for the one enabled tool,
 * onTouchMoved does the work and enables the next, and releaseActiveTool returns the tool to its
 * home. The opacities outlast a release, so an interrupted rub goes on from where it stopped.
 */
#include "levels/level5/LevelScene5_2.h"

#include "engine/Action.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(LevelScene5_2, LevelScene5_2::scene);

namespace {
constexpr Vec2 kSwabHome{208, 212};
constexpr Vec2 kInjectionHome{385, 230};
constexpr Vec2 kCleanerHome{563, 220};
constexpr Vec2 kSite{236, 625};
}  // namespace

std::unique_ptr<engine::Scene> LevelScene5_2::scene() {
    return sceneWith<LevelScene5_2>();
}

std::unique_ptr<LevelScene5_2> LevelScene5_2::create() {
    return createLayer<LevelScene5_2>();
}

bool LevelScene5_2::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    swabEnabled = true;
    injectionEnabled = cleanerEnabled = false;
    spiritDone = cleanFinished = 0;

    readLayout();
    addBackground("L5_2_bg.png");
    addCryingBaby();  // rows 2 to 8
    swabTool = addSprite("L1_02_spirit_stick_desk.png", kSwabHome, 0, "swabTool");
    swabToolHint = addSprite("hand_down.png", {224, 340}, 0, "swabToolHint");
    spiritPatch = addClear("L5_02_spirit.png", {234, 621}, 0, "spiritPatch");
    injectionHint = addClear("hand_down.png", {240, 702}, 0, "injectionHint");
    injectionTool = addSprite("L5_injection_desk.png", kInjectionHome, 0, "injectionTool");
    injectionToolHint = addClear("hand_down.png", {418, 359}, 0, "injectionToolHint");
    cleanerTool = addSprite("L5_cliner.png", kCleanerHome, 0, "cleanerTool");
    cleanerToolHint = addClear("hand_down.png", {580, 330}, 0, "cleanerToolHint");
    siteMark = addClear("L5_02_mark_01.png", kSite, 0, "siteMark");
    bloodPoint = addClear("L5_blood_point.png", kSite, 0, "bloodPoint");
    injectionAnim = addClear("L5_injection_baby_01.png", {176, 529}, 0, "injectionAnim");

    for (engine::Sprite* s : {swabToolHint, injectionHint, injectionToolHint, cleanerToolHint, siteMark})
        bob(s, 0.5f, 10);
    // It plays on unseen; the injection shows it while held.
    injectionAnim->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromPattern("L5_injection_baby_0%d.png", 1, 4, 0.5f, 2, false))));

    startAmbientSound();
    addSoundButton();
    addMapButton();
    addTouchListener();
    return true;
}

// At most one flag is on afterwards. Null turns all three off, which is how the last wipe keeps
// the tools from being picked again.
void LevelScene5_2::setOnlyEnabled(bool* flag) {
    swabEnabled = injectionEnabled = cleanerEnabled = false;
    if (flag) *flag = true;
}

bool LevelScene5_2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    if (swabEnabled && touches(swabTool)) {
        swabToolHint->setOpacity(0);
        siteMark->setOpacity(255);
        pickTool(swabTool, 1);
    }
    if (injectionEnabled && touches(injectionTool)) {
        injectionToolHint->setOpacity(0);
        injectionHint->setOpacity(255);
        pickTool(injectionTool, 2);
    }
    if (cleanerEnabled && touches(cleanerTool)) {
        cleanerToolHint->setOpacity(0);
        siteMark->setOpacity(255);
        pickTool(cleanerTool, 3);
    }
    return true;
}

void LevelScene5_2::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    if (activeTool == 1) {
        swabTool->setPosition(touchPoint);
        // spiritPatch starts fully transparent, yet its box already counts as the target.
        if (meet(swabTool, spiritPatch)) {
            startRubLoop("Mask.mp3", swabSoundId, swabSoundPlaying);
            siteMark->setOpacity(0);
            // The patch gains 2 per rubbing move from 0, so after 123 moves it stands at 246, and
            // the next one sets it to 255 and enables the injection. The limit also keeps the
            // uint8_t from wrapping: the largest value that still gets 2 added is 244.
            if (spiritPatch->getOpacity() >= 245) {
                spiritPatch->setOpacity(255);
                injectionToolHint->setOpacity(255);
                spiritDone = 1;
                setOnlyEnabled(&injectionEnabled);
            } else {
                spiritPatch->setOpacity(static_cast<uint8_t>(spiritPatch->getOpacity() + 2));
            }
        }
    }
    // spiritDone is set together with injectionEnabled, so an injection in the hand implies that
    // the swab has finished.
    if (activeTool == 2 && spiritDone == 1) {
        injectionAnim->setOpacity(255);
        injectionTool->setPosition(touchPoint);
        // Neither box moves with the finger: the first move with the injection held gives it.
        if (meet(injectionAnim, siteMark)) {
            bloodPoint->setPosition(design(kSite.x, kSite.y));
            bloodPoint->setOpacity(255);
            // From here until release injectionAnim alone shows the injection. The tray picture
            // comes back on release but can no longer be picked, because only the cleaner is
            // enabled.
            injectionTool->setOpacity(0);
            injectionHint->setOpacity(0);
            cleanerToolHint->setOpacity(255);
            setOnlyEnabled(&cleanerEnabled);
        }
    }
    if (activeTool == 3) {
        cleanerTool->setPosition(touchPoint);
        // The cleaner was just centred on the finger: every move of the drag wipes.
        if (touches(cleanerTool)) {
            reorderChild(cleanerTool, 10);
            siteMark->setOpacity(0);
            startRubLoop("Mask.mp3", cleanSoundId, cleanSoundPlaying);
            // Both pictures start at 255 and lose 1 per move, so the 255th wipe brings both to 0
            // and the last test of this block ends the scene in that same move. The else branches
            // are reached only by later moves of the same drag.
            if (spiritPatch->getOpacity() > 0) {
                spiritPatch->setOpacity(static_cast<uint8_t>(spiritPatch->getOpacity() - 1));
            } else {
                spiritPatch->setOpacity(0);
                finishWipe();
            }
            if (bloodPoint->getOpacity() > 0) {
                bloodPoint->setOpacity(static_cast<uint8_t>(bloodPoint->getOpacity() - 1));
            } else {
                bloodPoint->setOpacity(0);
                cleanerTool->setPosition(design(kCleanerHome.x, kCleanerHome.y));
            }
            // The move that clears both finishes at once, so that letting go
            // right after it cannot leave the scene without its end.
            if (spiritPatch->getOpacity() == 0 && bloodPoint->getOpacity() == 0) {
                setOnlyEnabled(nullptr);
                finishWipe();
            }
        }
    }
}

void LevelScene5_2::finishWipe() {
    // The panel is asked for once: a repeated request would postpone it for
    // as long as the finger moves, and one after it would build a second panel.
    if (cleanFinished == 0) {
        cleanFinished = 1;
        scheduleCompletion();
    }
    // Runs on each call, not just the first. activeTool is still 3 while the finger stays down, so
    // onTouchMoved puts the cleaner under the finger again, and this sends it straight back to the
    // tray.
    cleanerTool->setPosition(design(kCleanerHome.x, kCleanerHome.y));
}

void LevelScene5_2::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

// Ends the drag of whichever tool is held and does nothing when activeTool is 0. The rubbing
// sounds are loops, so for the swab and the cleaner the release is what stops them.
void LevelScene5_2::releaseActiveTool() {
    if (activeTool == 1) {
        swabTool->setPosition(design(kSwabHome.x, kSwabHome.y));
        activeTool = 0;
        stopLoop(swabSoundId, swabSoundPlaying);
    }
    if (activeTool == 3) {
        cleanerTool->setPosition(design(kCleanerHome.x, kCleanerHome.y));
        activeTool = 0;
        stopLoop(cleanSoundId, cleanSoundPlaying);
    } else if (activeTool == 2) {
        injectionAnim->setOpacity(0);
        injectionTool->setOpacity(255);
        injectionTool->setPosition(design(kInjectionHome.x, kInjectionHome.y));
        activeTool = 0;
    }
}
